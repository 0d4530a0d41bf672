#include "race/police.h"

#include <cmath>

#include "app/main_form.h"
#include "race/crash_outcome.h"
#include "race/hazards.h"
#include "race/road_and_car.h"
#include "race/traffic.h"
#include "race/weapons.h"

namespace {

// Ends the chase: the siren stops and the player's car is free again.
void EndChase(TCarPolice& police) {
  TRaceState& race = MainForm->RaceState;
  race.PoliceArrest = false;
  race.PoliceChase = false;
  MainForm->StopSounds("police");
  police.Kill();
}

// What the police car plows through (and the checkpoint, which stops it).
bool PoliceCarHits(const TSprite& other) {
  return IsRivalCar(other) || dynamic_cast<const TEnemyCityCar*>(&other) ||
         dynamic_cast<const TStolb*>(&other) || dynamic_cast<const TPoliceState*>(&other) ||
         dynamic_cast<const TPoliceZabor*>(&other);
}

// Road blocks scroll with the road and stand still while the race does.
void ScrollWithRoad(TSprite& sprite) {
  const TRaceState& race = MainForm->RaceState;
  if (race.Driving) sprite.Y += race.Speed;
}

// An explosion of the obstacle's own repeat at a checkpoint is still on the road.
bool HasLiveRepeatExplosion(const TSpriteEngine& engine, const TSprite& obstacle) {
  for (int i = 0; i < engine.Count(); ++i) {
    auto* boom = dynamic_cast<const TBoomSprite*>(engine.Items(i));
    if (boom && !boom->Deaded() && boom->RepeatOf == obstacle.Serial()) return true;
  }
  return false;
}

}  // namespace

// ---- TCarPolice ----

TCarPolice::TCarPolice(TSpriteEngine& engine) : TImageSprite(engine) {
  MainForm->PlaySound("police");  // the siren
  CaughtUp = false;
  MainForm->RaceState.PoliceChase = true;
  SetImage("carOfPolice");
  // It comes up on the half of the road away from the player's car.
  X = MainForm->RaceState.PlayerX < 400 ? RightStartX : LeftStartX;
  Y = StartY;
  SetZ(DrawZ);
  Frame = 0;
}

void TCarPolice::Move(int moveCount) {
  TImageSprite::Move(moveCount);
  MainForm->DXInput.Update();
  TRaceState& race = MainForm->RaceState;
  if (race.Driving) {
    if (race.PoliceArrest) {
      // Holding the car: braking it until it stands, which loses it.
      race.Speed -= ArrestBrake;
      if (race.Speed < ArrestStop) MainForm->ByeByeMyCar();
    } else if (std::fabs(Height + Y + CutInOffset - race.PlayerY) < CutInBand) {
      // Just ahead of the car: it keeps its height and closes in sideways until it grabs.
      if (std::fabs(X - race.PlayerX) >= ArrestReach)
        X -= (X - race.PlayerX) / CutInDivisor;
      else
        race.PoliceArrest = true;
    } else if (Y > BehindY) {
      // Behind the car: surging up the screen, or falling back once it has been overtaken.
      if (CaughtUp)
        Y += 1;
      else
        Y += race.Speed - SurgeSpeed;
    } else {
      // Pacing the car: a fast player pulls away from it.
      if (race.Speed >= OutrunSpeed)
        Y += 1;
      else
        Y -= 1;
      X -= (X - race.PlayerX) / PaceDivisor;
      CaughtUp = true;
    }
  }
  if (Y > LeaveBottom || Y < LeaveTop) EndChase(*this);
  CheckCollisions();
}

void TCarPolice::Collide(TSprite& other) {
  if (IsRivalCar(other)) Engine.Spawn<TEnemyCar>();  // the rival gang stays at strength
  if (!PoliceCarHits(other)) return;
  MainForm->PlaySound("boom");
  Engine.Spawn<TBoomSprite>(other.X, other.Y);
  Engine.Spawn<TBoomSprite>(X, Y);
  if (dynamic_cast<TPoliceState*>(&other))
    EndChase(*this);  // the checkpoint stays, the police car is wrecked
  else
    other.Kill();
}

// ---- TPoliceState ----

namespace {
// What replaces an obstacle wrecked at the checkpoint, by a draw from 0 to 100.
constexpr int CheckpointDraws = 101;
constexpr int LastBarrierDraw = 10, LastCityCarDraw = 25, LastPuddleDraw = 32;
}  // namespace

TPoliceState::TPoliceState(TSpriteEngine& engine) : TImageSprite(engine) {
  MainForm->RaceState.CheckpointActive = true;
  SetImage("policeState");
  X = StartX;
  Y = StartY;
  SetZ(DrawZ);
}

void TPoliceState::Move(int moveCount) {
  TImageSprite::Move(moveCount);
  CheckCollisions();
  ScrollWithRoad(*this);
  MainForm->RaceState.CheckpointY = Y;  // rival cars queue against it
}

void TPoliceState::Collide(TSprite& other) {
  TRaceState& race = MainForm->RaceState;
  if (IsRoadObstacle(other)) {
    // Near the end of the level the obstacle stays and explodes again, on every step on
    // which its previous explosion has gone: while the scene stands (paused, or the car
    // stopped) one per step would pile up without end.
    if (race.LevelDistance - race.Distance < TKillerLine::EndZone) {
      if (!HasLiveRepeatExplosion(Engine, other))
        Engine.Spawn<TBoomSprite>(other.X, other.Y)->RepeatOf = other.Serial();
      return;
    }
    Engine.Spawn<TBoomSprite>(other.X, other.Y);
    int draw = MainForm->Random.RandInt(CheckpointDraws);
    if (draw <= LastBarrierDraw)
      Engine.Spawn<TStolb>();
    else if (draw <= LastCityCarDraw)
      Engine.Spawn<TEnemyCityCar>();
    else if (draw <= LastPuddleDraw)
      Engine.Spawn<TLuja>();
    other.Kill();
  } else if (IsRivalCar(other)) {
    Engine.Spawn<TBoomSprite>(other.X, other.Y);
    Engine.Spawn<TEnemyCar>();
    other.Kill();
  } else if (dynamic_cast<TCarSprite*>(&other)) {
    // Running into a checkpoint loses the car, whatever its health.
    Engine.Spawn<TBoomSprite>(X, Y);
    Kill();
    MainForm->PlaySound("dead");
    MainForm->PlaySound("boom");
    MainForm->ByeByeMyCar();
  }
}

// ---- TPoliceShips ----

TPoliceShips::TPoliceShips(TSpriteEngine& engine, int x) : TImageSprite(engine) {
  SetImage("shipi");
  X = x;
  Y = StartY;
  SetZ(DrawZ);
}

void TPoliceShips::Move(int moveCount) {
  TImageSprite::Move(moveCount);
  CheckCollisions();
  ScrollWithRoad(*this);
}

void TPoliceShips::Collide(TSprite& other) {
  if (!dynamic_cast<TCarSprite*>(&other)) return;
  TRaceState& race = MainForm->RaceState;
  Collidable = false;  // it strikes once and stays on the road
  race.Health -= Damage;
  race.Speed = 0;
  FinishCrash(/*withDeadSound=*/true);
}

// ---- TPoliceZabor ----

TPoliceZabor::TPoliceZabor(TSpriteEngine& engine, int x) : TImageSprite(engine) {
  SetImage("zagrajdenie");
  X = x;
  Y = StartY;
  SetZ(DrawZ);
}

void TPoliceZabor::Move(int moveCount) {
  TImageSprite::Move(moveCount);
  CheckCollisions();
  ScrollWithRoad(*this);
}

void TPoliceZabor::Collide(TSprite& other) {
  if (!dynamic_cast<TCarSprite*>(&other)) return;
  TRaceState& race = MainForm->RaceState;
  Collidable = false;
  Kill();
  race.Health -= Damage;
  race.Speed -= SpeedLoss;
  if (race.Speed < 0) race.Speed = 0;
  FinishCrash(/*withDeadSound=*/true);
}
