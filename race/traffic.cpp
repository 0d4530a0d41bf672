#include "race/traffic.h"

#include <cmath>

#include "app/main_form.h"
#include "race/crash_outcome.h"
#include "race/road_and_car.h"
#include "race/weapons.h"

namespace {

constexpr int LaneCount = 4;
constexpr int LaneInset = 22;  // traffic keeps this far from a lane's left edge

// One of the four traffic lanes, drawn uniformly.
double RandomTrafficLane() {
  const TRaceState& race = MainForm->RaceState;
  int lane = MainForm->Random.RandInt(LaneCount);
  return race.RoadLeft + LaneInset + lane * race.LaneWidth;
}

// The rival gang is the other clan.
const char* RivalPicture() {
  return MainForm->RaceState.Clan == 1 ? "carOfDragons" : "carOfBuldogs";
}

void SteerTowardPlayer(double& x, double y) {
  const TRaceState& race = MainForm->RaceState;
  if (std::fabs(y - race.PlayerY) < TEnemyCar::SteerRange)
    x -= (x - race.PlayerX) / TEnemyCar::SteerDivisor;
}

// A traffic vehicle running into the player's car. `bannerSpares` removes the vehicle
// without harm while the level banner shows; `replace` brings a new rival in its place;
// `onlyWhileDriving` keeps a standing (paused, frozen) race silent and the car unharmed.
void CrashIntoPlayer(TImageSprite& vehicle, bool bannerSpares, bool replace,
                     bool onlyWhileDriving) {
  TRaceState& race = MainForm->RaceState;
  if (bannerSpares && MainForm->Timer_Level.Enabled()) {
    vehicle.Kill();
    return;
  }
  vehicle.Engine.Spawn<TBoomSprite>(vehicle.X, vehicle.Y);
  vehicle.Kill();
  if (replace) vehicle.Engine.Spawn<TEnemyCar>();
  // The damage is taken at the speed of the impact, before the crash slows the car.
  if (!race.Invulnerable) race.Health -= race.Speed * 3;
  race.Speed -= 2;  // the car's own next step turns a speed below 1 into a standstill
  if (onlyWhileDriving && !race.Driving) return;
  FinishCrash(/*withDeadSound=*/true);
}

}  // namespace

// ---- TEnemyCar ----

TEnemyCar::TEnemyCar(TSpriteEngine& engine) : TImageSprite(engine) {
  SetImage(RivalPicture());
  X = RandomTrafficLane();
  Y = StartY;
  SetZ(DrawZ);
  Frame = 0;
}

void TEnemyCar::Move(int moveCount) {
  TImageSprite::Move(moveCount);
  CheckCollisions();
  MainForm->DXInput.Update();
  const TRaceState& race = MainForm->RaceState;
  if (race.Driving) {
    // Once its front is within the gap above a checkpoint the rival keeps its place on the
    // road, queueing there until the checkpoint has gone.
    bool waiting = race.CheckpointActive &&
                   std::fabs(race.CheckpointY - Y - Height) < CheckpointGap && race.CheckpointY > Y;
    if (waiting) {
      Y += race.Speed;
    } else {
      Y += race.Speed + ExtraSpeed;
      SteerTowardPlayer(X, Y);
    }
  }
  if (X < MinX) X = MinX;
  if (X > MaxX) X = MaxX;
}

void TEnemyCar::Collide(TSprite& other) {
  if (!dynamic_cast<TCarSprite*>(&other)) return;
  CrashIntoPlayer(*this, /*bannerSpares=*/true, /*replace=*/true, /*onlyWhileDriving=*/true);
}

// ---- TEnemyCarFirst ----

TEnemyCarFirst::TEnemyCarFirst(TSpriteEngine& engine, double y) : TImageSprite(engine) {
  SetImage(RivalPicture());
  X = RandomTrafficLane();
  Y = y;
  SetZ(DrawZ);
  Frame = 0;
}

void TEnemyCarFirst::Move(int moveCount) {
  TImageSprite::Move(moveCount);
  CheckCollisions();
  MainForm->DXInput.Update();
  const TRaceState& race = MainForm->RaceState;
  // It waits above the top of the screen until the level intro is over.
  if (race.IntroRunning || !race.Driving) return;
  SteerTowardPlayer(X, Y);  // measured before this step's move
  Y += race.Speed + TEnemyCar::ExtraSpeed;
}

void TEnemyCarFirst::Collide(TSprite& other) {
  if (!dynamic_cast<TCarSprite*>(&other)) return;
  // Like every other rival it loses no car while the race stands (paused, or under the exit
  // confirmation); the banner does not cover it, though.
  CrashIntoPlayer(*this, /*bannerSpares=*/false, /*replace=*/true, /*onlyWhileDriving=*/true);
}

// ---- TEnemyCityCar ----

namespace {
constexpr const char* CityCarPictures[] = {"car1_down", "car2_down", "moto_down", "gruz_down"};
}

TEnemyCityCar::TEnemyCityCar(TSpriteEngine& engine) : TImageSprite(engine) {
  int kind = MainForm->Random.RandInt(4);
  SetImage(CityCarPictures[kind]);
  X = RandomTrafficLane();
  Y = StartY;
  SetZ(DrawZ);
  Frame = 0;
}

void TEnemyCityCar::Move(int moveCount) {
  TImageSprite::Move(moveCount);
  CheckCollisions();
  MainForm->DXInput.Update();
  const TRaceState& race = MainForm->RaceState;
  if (race.Driving) Y += race.Speed + ExtraSpeed;
}

void TEnemyCityCar::Collide(TSprite& other) {
  if (!dynamic_cast<TCarSprite*>(&other)) return;
  CrashIntoPlayer(*this, /*bannerSpares=*/true, /*replace=*/false, /*onlyWhileDriving=*/true);
}
