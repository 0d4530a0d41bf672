#pragma once
// The police: the car that chases a player caught speeding and arrests it, the checkpoint
// across the road, and the barrier and spike strips laid in front of a checkpoint while the
// speeding alert is on.
#include <cstdint>

#include "platform/sprite_engine.h"

// Comes up from behind, overtakes, cuts in ahead of the player's car and brakes it to a
// standstill, which loses the car.
class TCarPolice : public TImageSprite {
 public:
  explicit TCarPolice(TSpriteEngine& engine);
  void Collide(TSprite& other) override;
  void Move(int moveCount) override;

  bool CaughtUp = false;  // has paced the player once; from then on it falls back, never surges

  static constexpr double StartY = 590;
  static constexpr int DrawZ = 4;
  static constexpr double LeftStartX = 210, RightStartX = 520;
  static constexpr double ArrestBrake = 0.04;  // speed taken off the held car per step
  static constexpr double ArrestStop = 0.2;    // below this the held car is lost
  static constexpr double CutInOffset = 70;    // bottom edge + 70 compared with the car's top
  static constexpr double CutInBand = 50;
  static constexpr double ArrestReach = 10;  // sideways distance at which it grabs
  static constexpr double CutInDivisor = 100;
  static constexpr double BehindY = 500;
  static constexpr double SurgeSpeed = 15;  // faster than the road while surging
  static constexpr double OutrunSpeed = 9;  // at this speed the player pulls away
  static constexpr double PaceDivisor = 250;
  static constexpr double LeaveBottom = 600, LeaveTop = 0;
};

// A checkpoint across the road: it wrecks what runs into it and rival cars queue above it.
class TPoliceState : public TImageSprite {
 public:
  explicit TPoliceState(TSpriteEngine& engine);
  void Collide(TSprite& other) override;
  void Move(int moveCount) override;

  static constexpr double StartX = 35, StartY = -180;
  static constexpr int DrawZ = 3;
};

// A spike strip: strikes the player's car once, then lies on the road out of play.
class TPoliceShips : public TImageSprite {
 public:
  TPoliceShips(TSpriteEngine& engine, int x);
  void Collide(TSprite& other) override;
  void Move(int moveCount) override;

  static constexpr double StartY = -50;
  static constexpr int DrawZ = 2;
  static constexpr double Damage = 5;
};

// A police barrier in front of a checkpoint.
class TPoliceZabor : public TImageSprite {
 public:
  TPoliceZabor(TSpriteEngine& engine, int x);
  void Collide(TSprite& other) override;
  void Move(int moveCount) override;

  static constexpr double StartY = -45;
  static constexpr int DrawZ = 2;
  static constexpr double Damage = 30;
  static constexpr double SpeedLoss = 1;
};
