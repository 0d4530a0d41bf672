#pragma once
// What makes a volley show on the road, beside the rounds themselves: each projectile's
// glowing head and short trail in the colours of its weapon, and a flash at each muzzle
// for a few frames as the volley leaves. Pure decorations: they take part in no collision
// and change nothing in the race.
#include "platform/sprite_engine.h"

class TBuletSprite;

// The glow and trail of one projectile. It rides on its projectile and goes with it.
class TShotTrail final : public TImageSprite {
 public:
  TShotTrail(TSpriteEngine& engine, const TBuletSprite& shot);
  void Move(int moveCount) override;

  // The picture's top lies this far above the projectile's top.
  static constexpr double AboveShot = 4;

 private:
  // Follows the projectile; false once it has left the engine or been killed.
  bool Follow();
  const TBuletSprite* shot_;  // compared with the engine's sprites, never trusted alone
};

// The flash at one muzzle, over the car's top, for a few frames after the volley leaves.
class TMuzzleFlash final : public TImageSprite {
 public:
  // x is the projectile's centre line, relative to the car's left edge.
  TMuzzleFlash(TSpriteEngine& engine, double line);
  void Move(int moveCount) override;

  static constexpr int ShownFrames = 4;
  static constexpr double FootBelowCarTop = 2;  // the muzzles stand just inside the roof
  static constexpr int DrawZ = 6;               // over the mounted weapon

 private:
  void Place();
  double line_;
  int framesLeft_ = ShownFrames;
};

// Called as a volley leaves: a trail for each projectile just fired, and a muzzle flash
// on its line.
void ShowVolley(TSpriteEngine& engine);
