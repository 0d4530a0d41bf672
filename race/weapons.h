#pragma once
// The weapon mounted on the player's car, its projectiles, explosions, and the nitro flames
// behind the car.
#include <cstdint>

#include "platform/sprite_engine.h"

// One projectile of a volley, flying straight up from the car.
class TBuletSprite : public TImageSprite {
 public:
  // x is the projectile's centre line.
  TBuletSprite(TSpriteEngine& engine, double x);
  void Collide(TSprite& other) override;
  void Move(int moveCount) override;

  static constexpr double StepUp = 20;
  static constexpr int ShotPoints = 5;

 private:
  // Kills the projectile; the last one of its volley to go ends the volley.
  void Gone();
};

// An explosion; it plays once and its last picture stays on the road as the remains.
class TBoomSprite : public TImageSprite {
 public:
  // Drawn at (x + 10, y).
  TBoomSprite(TSpriteEngine& engine, double x, double y);
  void Move(int moveCount) override;

  // The serial of the obstacle whose repeated explosion at a checkpoint this is (0 for any
  // other explosion): such an obstacle makes no new one while this one lives.
  uint64_t RepeatOf = 0;

  static constexpr double OffsetX = 10;
  static constexpr double AnimationSpeed = 0.25;
  static constexpr double RemoveY = 700;
  static constexpr int DrawZ = 2;
};

// The picture of the mounted weapon, riding on the car.
class TGunsCar : public TImageSprite {
 public:
  TGunsCar(TSpriteEngine& engine, uint8_t kind);
  void Move(int moveCount) override;

  uint8_t Kind = 0;

  static constexpr double CentreOffset = 29;
  static constexpr double AboveCar = 4;
  static constexpr int DrawZ = 5;
};

// The nitro flames behind the car while the boost runs.
class TNitroCar : public TImageSprite {
 public:
  explicit TNitroCar(TSpriteEngine& engine);
  void Move(int moveCount) override;

  static constexpr double OffsetX = 4;
  static constexpr double StartBelow = 120, RideBelow = 125;
  static constexpr double Flicker = 3;
  static constexpr int DrawZ = 2;
};
