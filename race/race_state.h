#pragma once
// Everything the sprites of a race share: the player's car and road values and the race's
// own globals. Sprites read and write it directly; the reset moments are named functions.
#include <cstdint>

#include "app/rounding.h"

struct TRaceState {
  // The car and the road.
  bool Driving = false;
  double Speed = 0;  // pixels per move step; the road scrolls by it
  double TopSpeed = 0;
  int32_t FieldWidth = 0;
  int32_t FieldHeight = 0;
  int32_t RoadLeft = 0;
  int32_t LaneWidth = 0;
  bool HasGun = false;
  bool ShotInFlight = false;
  bool VolleyHit = false;  // a projectile of the volley in flight has hit: the others go
  bool NitroOn = false;
  int32_t Ammo = 0;
  int32_t PlayerZ = 0;
  double PlayerX = 0;

  // The race's globals.
  double PlayerY = 0;
  double Health = 0;
  int32_t DriveFactor = 0;
  int32_t CarLift = 0;
  int32_t BlinkTicks = 0;
  bool Invulnerable = false;
  double FirstRivalY = 0;
  int32_t Distance = 0;
  int32_t LevelDistance = 0;
  int32_t NitroSeconds = 0;
  int32_t SpeedBeforeNitro = 0;
  int32_t Lives = 0;
  uint8_t Clan = 0;  // 1 Bulldogs, 2 Dragons
  uint8_t WeaponKind = 0;
  bool IntroRunning = false;
  bool TruckReleased = false;
  bool PoliceAlert = false;
  bool PoliceChase = false;
  bool PoliceArrest = false;
  bool CheckpointActive = false;
  double CheckpointY = 0;
  bool SignActive = false;
  bool Paused = false;
  bool GameOverPending = false;

  // The race start: the road's geometry and the values every race begins with.
  void ResetForRace();
  // The level start (`level` is the new level's number): one more car to be taken back by
  // the car start that follows, the distance from zero, a longer road from level 2 on, and
  // the intro truck running.
  void ResetForLevel(int32_t level);
  // The car start, also the loss of a car: flags of the police, the sign and the
  // checkpoint off, one car fewer, a repaired car standing still with no weapon or nitro.
  void ResetForCar();
};
