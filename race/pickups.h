#pragma once
// Pickups lying in the lanes: an extra life, weapon crates, a score bonus, a nitro canister
// and a repair kit. The player's car takes them by touching them.
#include <cstdint>

#include "platform/sprite_engine.h"

// What every pickup shares: its place in a lane, scrolling with the road, and being taken.
class TPickupSprite : public TImageSprite {
 public:
  void Collide(TSprite& other) override;
  void Move(int moveCount) override;

  static constexpr int DrawZ = 2;
  static constexpr double RemoveY = 1000;  // a safety net below the killer line

 protected:
  // Places the pickup in one of the four lanes (drawn uniformly) with the given picture.
  TPickupSprite(TSpriteEngine& engine, int laneOffset, double startY);
  void Place(const char* bulldogsPicture, const char* dragonsPicture);
  // The effect of being taken, after the sound and the Kill.
  virtual void Give() = 0;
  virtual const char* Sound() const = 0;
  // The nitro canister has no removal of its own below the screen.
  virtual bool RemovesItselfBelow() const { return true; }

 private:
  int laneOffset_;
  double startY_;
};

class TLiveSprite final : public TPickupSprite {
 public:
  explicit TLiveSprite(TSpriteEngine& engine);
  static constexpr int LaneOffset = 60;
  static constexpr double StartY = 25;
  static constexpr int Points = 20;

 protected:
  void Give() override;
  const char* Sound() const override { return "live"; }
};

class TGunsSprite final : public TPickupSprite {
 public:
  explicit TGunsSprite(TSpriteEngine& engine);
  uint8_t Kind = 0;  // 1 pistol, 2 automatic, 3 bazooka, 4 rocket launcher
  static constexpr int LaneOffset = 55;
  static constexpr double StartY = -40;
  static constexpr int Points = 20;
  static constexpr int AmmoPerCrate = 5;

 protected:
  void Give() override;
  const char* Sound() const override { return "bell"; }
};

class TBonusSprite final : public TPickupSprite {
 public:
  explicit TBonusSprite(TSpriteEngine& engine);
  static constexpr int LaneOffset = 55;
  static constexpr double StartY = -40;
  static constexpr int Points = 100;

 protected:
  void Give() override;
  const char* Sound() const override { return "beep"; }
};

class TNitroSprite final : public TPickupSprite {
 public:
  explicit TNitroSprite(TSpriteEngine& engine);
  static constexpr int LaneOffset = 55;
  static constexpr double StartY = -40;
  static constexpr int Points = 50;
  static constexpr double BoostSpeed = 15;

 protected:
  void Give() override;
  const char* Sound() const override { return "beep"; }
  bool RemovesItselfBelow() const override { return false; }
};

class TMedicSprite final : public TPickupSprite {
 public:
  explicit TMedicSprite(TSpriteEngine& engine);
  static constexpr int LaneOffset = 55;
  static constexpr double StartY = -40;
  static constexpr int Points = 20;
  static constexpr double Repair = 20;

 protected:
  void Give() override;
  const char* Sound() const override { return "beep"; }
};
