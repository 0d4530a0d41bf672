#include "race/hazards.h"

#include "app/main_form.h"
#include "race/crash_outcome.h"
#include "race/indicators.h"
#include "race/police.h"
#include "race/road_and_car.h"
#include "race/traffic.h"
#include "race/weapons.h"

bool IsRoadObstacle(const TSprite& sprite) {
  return dynamic_cast<const TLujaUje*>(&sprite) || dynamic_cast<const TStolb*>(&sprite) ||
         dynamic_cast<const TLuja*>(&sprite) || dynamic_cast<const TEnemyCityCar*>(&sprite);
}

bool IsRivalCar(const TSprite& sprite) {
  return dynamic_cast<const TEnemyCar*>(&sprite) || dynamic_cast<const TEnemyCarFirst*>(&sprite);
}

namespace {

constexpr double BarrierLanes[] = {120, 275, 430, 585};
constexpr double PuddleLanes[] = {100, 250, 400, 550};

// The step every object lying still on the road takes: its collision pass, then the road
// carries it down.
void LieOnRoad(TImageSprite& sprite, int moveCount) {
  sprite.TImageSprite::Move(moveCount);
  sprite.CheckCollisions();
  MainForm->DXInput.Update();
  const TRaceState& race = MainForm->RaceState;
  if (race.Driving) sprite.Y += race.Speed;
}

}  // namespace

// ---- TStolb ----

TStolb::TStolb(TSpriteEngine& engine) : TImageSprite(engine) {
  SetImage("zagrajdenie");
  X = BarrierLanes[MainForm->Random.RandInt(4)];
  Y = StartY;
  SetZ(DrawZ);
}

void TStolb::Move(int moveCount) {
  LieOnRoad(*this, moveCount);
}

void TStolb::Collide(TSprite& other) {
  TRaceState& race = MainForm->RaceState;
  bool cityCar = dynamic_cast<TEnemyCityCar*>(&other) != nullptr;
  if (cityCar || IsRivalCar(other)) {
    // A vehicle wrecks the barrier and itself; a rival car comes back at the top.
    Engine.Spawn<TBoomSprite>(other.X, other.Y);
    if (!cityCar) Engine.Spawn<TEnemyCar>();
    other.Kill();
    Kill();
  }
  if (dynamic_cast<TCarSprite*>(&other)) {
    // While the level banner shows, the barrier just vanishes.
    if (MainForm->Timer_Level.Enabled()) {
      Kill();
      return;
    }
    if (!race.Invulnerable) race.Health -= race.Speed * 3;
    race.Speed -= 2;
    if (race.Speed < MinSpeedAfterCrash) race.Speed = MinSpeedAfterCrash;
    Engine.Spawn<TBoomSprite>(other.X, other.Y);
    Kill();
    FinishCrash(/*withDeadSound=*/false);
  }
}

// ---- TRocksMassovka ----

TRocksMassovka::TRocksMassovka(TSpriteEngine& engine) : TImageSprite(engine) {
  SetImage("rocks");
  X = MainForm->Random.RandInt(2) == 1 ? RightX : LeftX;
  Y = 0;
  SetZ(DrawZ);
}

void TRocksMassovka::Move(int moveCount) {
  LieOnRoad(*this, moveCount);
}

// ---- TLuja ----

TLuja::TLuja(TSpriteEngine& engine) : TImageSprite(engine) {
  SetImage("luja");
  X = PuddleLanes[MainForm->Random.RandInt(4)];
  Y = StartY;
  SetZ(DrawZ);
}

void TLuja::Move(int moveCount) {
  LieOnRoad(*this, moveCount);
}

// ---- TLujaUje ----

TLujaUje::TLujaUje(TSpriteEngine& engine, double x, double y) : TImageSprite(engine) {
  SetImage("lujaUje");
  X = x + OffsetX;
  Y = y;
  SetZ(DrawZ);
}

void TLujaUje::Move(int moveCount) {
  LieOnRoad(*this, moveCount);
}

// ---- TKillerLine ----

namespace {
// What replaces an obstacle that leaves at the bottom, by a draw from 0 to 100.
constexpr int ReplacementDraws = 101;
constexpr int LastBarrierDraw = 28, LastPuddleDraw = 56;
}  // namespace

TKillerLine::TKillerLine(TSpriteEngine& engine) : TImageSprite(engine) {
  SetImage("cr_pr");
  Height = LineHeight;
  FrameCount = Image->PatternCount();
  FrameLoop = false;
  FrameSpeed = 0;
  X = 0;
  Y = LineY;
  SetZ(DrawZ);
}

// The line never moves and is never paused.
void TKillerLine::Move(int moveCount) {
  TImageSprite::Move(moveCount);
  CheckCollisions();
}

void TKillerLine::Collide(TSprite& other) {
  TRaceState& race = MainForm->RaceState;
  if (dynamic_cast<TCarFura*>(&other)) return;
  bool endOfLevel = race.LevelDistance - race.Distance < EndZone;
  if (IsRoadObstacle(other)) {
    // Near the end of the level obstacles drive on below the screen, unreplaced.
    if (endOfLevel) return;
    int draw = MainForm->Random.RandInt(ReplacementDraws);
    if (draw <= LastBarrierDraw)
      Engine.Spawn<TStolb>();
    else if (draw <= LastPuddleDraw)
      Engine.Spawn<TLuja>();
    else
      Engine.Spawn<TEnemyCityCar>();
  }
  if (IsRivalCar(other)) {
    if (endOfLevel) return;
    Engine.Spawn<TEnemyCar>();
  }
  if (dynamic_cast<TPoliceState*>(&other)) race.CheckpointActive = false;
  if (dynamic_cast<TZnak*>(&other)) race.SignActive = false;
  if (dynamic_cast<TCarPolice*>(&other)) race.PoliceChase = false;
  if (!dynamic_cast<TCarSprite*>(&other)) other.Kill();
}
