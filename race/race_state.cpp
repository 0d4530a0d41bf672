// The three reset moments of the race state.
#include "race/race_state.h"

void TRaceState::ResetForRace() {
  FieldWidth = 800;
  FieldHeight = 600;
  RoadLeft = 90;
  LaneWidth = 155;
  Speed = 0.0;
  Lives = 3;
  BlinkTicks = 0;
  // The first driving step overwrites this with the health band's top speed.
  TopSpeed = 14.0;
  DriveFactor = 30;
  Health = 100.0;
  CarLift = 100;
  FirstRivalY = -420.0;
  Distance = 0;
  LevelDistance = 25000;
  HasGun = false;
  Ammo = 0;
  // The car blinks while this holds, and TCarSprite::Move clears it once the speed passes 1; only
  // the race start sets it, not the car start.
  Invulnerable = true;
}

void TRaceState::ResetForLevel(int32_t level) {
  ++Lives;
  Distance = 0;
  // Rounded at every level, so the sequence is 25000, 31250, 39062, 48828, ...
  if (level != 1) LevelDistance = RoundToEven(LevelDistance * 1.25);
  IntroRunning = true;
}

void TRaceState::ResetForCar() {
  PoliceChase = false;
  PoliceArrest = false;
  SignActive = false;
  CheckpointActive = false;
  PoliceAlert = false;
  Driving = false;
  --Lives;
  // Full health falls in the top band (75 and up): pattern 0, drive factor 30, top speed 10.
  Health = 100.0;
  HasGun = false;
  ShotInFlight = false;
  VolleyHit = false;
  Ammo = 0;
  Speed = 0.0;
  NitroSeconds = 0;
  NitroOn = false;
}
