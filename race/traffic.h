#pragma once
// Traffic on the road: the rival gang's cars, which home in on the player and queue in
// front of a police checkpoint, and town traffic, which keeps to its lane. Each of them
// crashes into the player's car in its own collision pass.
#include "platform/sprite_engine.h"

// A rival gang car. Every rival that leaves the road is replaced by a new one at the top.
class TEnemyCar : public TImageSprite {
 public:
  explicit TEnemyCar(TSpriteEngine& engine);
  void Collide(TSprite& other) override;
  void Move(int moveCount) override;

  static constexpr double StartY = -140;
  static constexpr int DrawZ = 4;
  static constexpr double ExtraSpeed = 2;      // faster than the road, toward the player
  static constexpr double SteerRange = 300;    // steers only this close to the car
  static constexpr double SteerDivisor = 150;  // closes 1/150 of the sideways gap per step
  static constexpr double CheckpointGap = 50;  // waits this far above a checkpoint
  static constexpr double MinX = 90, MaxX = 710;
};

// The rival car that stands ready above the road at the start of every car. It waits out
// the level intro and, unlike the others, ignores the level banner and checkpoints.
class TEnemyCarFirst : public TImageSprite {
 public:
  TEnemyCarFirst(TSpriteEngine& engine, double y);
  void Collide(TSprite& other) override;
  void Move(int moveCount) override;

  static constexpr int DrawZ = 2;
};

// Town traffic: two kinds of car, a motorbike and a lorry, keeping to their lane.
class TEnemyCityCar : public TImageSprite {
 public:
  explicit TEnemyCityCar(TSpriteEngine& engine);
  void Collide(TSprite& other) override;
  void Move(int moveCount) override;

  static constexpr double StartY = -140;
  static constexpr int DrawZ = 4;
  static constexpr double ExtraSpeed = 2.5;
};
