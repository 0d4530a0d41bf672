// The road, the intro truck and the player's car.
#include "race/road_and_car.h"

#include <cmath>

#include "app/main_form.h"
#include "race/hazards.h"
#include "race/police.h"
#include "race/weapons.h"

namespace {

// The road's map: far more cells than the field needs; the picture repeats over it.
constexpr int kRoadMapWidth = 200;
constexpr int kRoadMapHeight = 10;
// The road scrolls this much per step during the level intro, while the car stands.
constexpr double kIntroScroll = 3;

// The truck comes up from just below the field, stops at 99 (167 steps of 3 from 600),
// unloads, then drives off the top.
constexpr double kTruckStartX = 440, kTruckStartY = 600;
constexpr double kTruckRise = 3, kTruckLeave = 4;
constexpr double kTruckStopAbove = 100, kTruckStopY = 99, kTruckGoneY = -338;
constexpr double kTruckUnloadSpeed = 0.2;
constexpr double kSpeedAfterIntro = 2;

// The car rides inside the truck: 18 to the right of it and 120 below its top.
constexpr double kCarInTruckX = 458, kCarInTruckY = 720;
constexpr double kCarRollBack = 4;
// Start lanes of a car that comes without a truck.
constexpr double kStartLanes[] = {148, 298, 448, 598};
// The car's width as the road limit counts it.
constexpr int kCarRoadWidth = 60;
constexpr int kBlinkSteps = 20;
constexpr double kSteerDivisor = 1.3;
// Speed changes per step are DriveFactor divided by these.
constexpr double kAccelerateDivisor = 900, kHandbrakeDivisor = 250, kCoastDivisor = 1500;

// Ramming a police car.
constexpr double kRamSpeedLoss = 2, kRamHealthLoss = 30;

TRaceState& Race() {
  return MainForm->RaceState;
}

// Frozen while the race is paused or the exit confirmation is open.
bool RaceHeld() {
  return Race().Paused || MainForm->GameMainExit;
}

// The car's place while it drives: always the same height.
double CarBaseY() {
  return Race().FieldHeight - 101 - Race().CarLift;
}

}  // namespace

// ---- TScrollBackground ----

TScrollBackground::TScrollBackground(TSpriteEngine& engine) : TBackgroundSprite(engine) {
  SetMapSize(kRoadMapWidth, kRoadMapHeight);
  for (int y = 0; y < kRoadMapHeight; ++y)
    for (int x = 0; x < kRoadMapWidth; ++x) SetCell(x, y, 0, true);
  Image = &engine.Pictures().Find("background");
  X = 0;
  Y = 0;
  Tile = true;
}

void TScrollBackground::Move(int) {
  if (RaceHeld()) return;
  if (Race().IntroRunning)
    Y += kIntroScroll;
  else if (Race().Driving)
    Y += Race().Speed;
}

// ---- TCarFura ----

TCarFura::TCarFura(TSpriteEngine& engine) : TImageSprite(engine) {
  Race().TruckReleased = false;
  SetImage("fura");
  FrameCount = Image->PatternCount();
  FrameLoop = false;
  Frame = 0;
  X = kTruckStartX;
  Y = kTruckStartY;
  SetZ(5);  // over the car it carries
}

void TCarFura::Move(int moveCount) {
  TImageSprite::Move(moveCount);
  if (RaceHeld()) return;
  if (Y > kTruckStopAbove) Y -= kTruckRise;
  // The unloading animation holds its last pattern: the truck drives off.
  if (Frame == FrameCount - 1) Y -= kTruckLeave;
  if (Y == kTruckStopY) {
    Race().TruckReleased = true;
    FrameSpeed = kTruckUnloadSpeed;
  }
  if (Y <= kTruckGoneY) {
    Race().Speed = kSpeedAfterIntro;
    Race().IntroRunning = false;
    Race().Driving = true;
    Kill();
  }
}

// ---- TCarSprite ----

TCarSprite::TCarSprite(TSpriteEngine& engine) : TImageSprite(engine) {
  SetImage(Race().Clan == 1 ? "carOfBuldogsPlayer" : "carOfDragonsPlayer");
  if (!Race().IntroRunning) {
    X = kStartLanes[MainForm->Random.RandInt(4)];
    Y = CarBaseY();
  } else {
    X = kCarInTruckX;
    Y = kCarInTruckY;
  }
  SetZ(4);
}

void TCarSprite::Move(int moveCount) {
  TRaceState& race = Race();
  // The car has no pattern count: this puts the pattern back to 0, which a step that stops
  // early below then draws.
  TImageSprite::Move(moveCount);
  MainForm->DXInput.Update();
  if (RaceHeld() || (race.Driving && race.PoliceArrest)) return;

  if (race.Speed > 1) {
    race.Invulnerable = false;
    Visible = true;
  }
  if (race.Invulnerable) {
    ++race.BlinkTicks;
    if (race.BlinkTicks > kBlinkSteps) {
      Visible = !Visible;
      race.BlinkTicks = 1;
    }
  }

  if (race.IntroRunning) {
    if (!race.TruckReleased) {
      Y -= kTruckRise;  // carried up with the truck
    } else {
      double target = CarBaseY();
      if (target > Y)
        Y += kCarRollBack;
      else
        Y = target;
    }
    return;
  }
  if (!race.Driving) return;
  DrivingStep();
}

void TCarSprite::SelectHealthBand() {
  struct TBand {
    int lowest;  // rounded health from here up to the next band
    int pattern;
    int32_t driveFactor;
    double topSpeed;
  };
  // A damaged car picks up speed faster but has a lower top speed.
  static constexpr TBand kBands[] = {
      {75, 0, 30, 10}, {50, 1, 60, 8.5}, {25, 2, 90, 7}, {0, 3, 120, 5.5}};
  TRaceState& race = Race();
  int h = RoundToEven(race.Health);
  for (const TBand& band : kBands) {
    if (h >= band.lowest || band.lowest == 0) {
      Frame = band.pattern;
      race.DriveFactor = band.driveFactor;
      race.TopSpeed = band.topSpeed;
      return;
    }
  }
}

void TCarSprite::DrivingStep() {
  TRaceState& race = Race();
  if (race.Health < 0) race.Health = 0;
  SelectHealthBand();

  const TInputStates& input = MainForm->DXInput.States();
  // Steering follows the speed: nothing at a standstill.
  if (input.Left) X -= std::fabs(race.Speed) / kSteerDivisor;
  if (input.Right) X += std::fabs(race.Speed) / kSteerDivisor;

  const double factor = race.DriveFactor;
  if (input.Up) {
    // From a standstill the first step gives exactly 1.
    if (race.Speed == 0)
      race.Speed = 1;
    else
      race.Speed += factor / kAccelerateDivisor;
  }
  if (input.Button(2) && race.Speed != 0) {
    MainForm->PlaySound("ruchnik");
    race.Speed -= factor / kHandbrakeDivisor;
  }
  // Down does not brake: it only keeps the car from coasting.
  if (!input.Up && !input.Down) race.Speed -= factor / kCoastDivisor;
  if (race.Speed < 1) race.Speed = 0;

  const double rightLimit = race.FieldWidth - race.RoadLeft - kCarRoadWidth;
  if (X < race.RoadLeft) X = race.RoadLeft;
  if (X > rightLimit) X = rightLimit;
  if (race.Speed > race.TopSpeed && !race.NitroOn) race.Speed = race.TopSpeed;
  Y = CarBaseY();

  race.PlayerX = X;
  race.PlayerY = Y;
  race.PlayerZ = Z();
  CheckCollisions();
}

void TCarSprite::Collide(TSprite& other) {
  TRaceState& race = Race();
  TSpriteEngine& engine = Engine;

  if (auto* police = dynamic_cast<TCarPolice*>(&other)) {
    // Ramming costs health even while the car is invulnerable.
    engine.Spawn<TBoomSprite>(police->X, police->Y);
    police->Kill();
    race.PoliceArrest = false;
    race.PoliceChase = false;
    race.Speed -= kRamSpeedLoss;
    if (race.Speed < 1) race.Speed = 0;
    race.Health -= kRamHealthLoss;
    if (race.Health < 0) race.Health = 0;
    if (race.Health > 0) {
      MainForm->PlaySound("boom_stena");
    } else {
      MainForm->PlaySound("boom");
      MainForm->ByeByeMyCar();
    }
  }

  // The mounted weapon comes off once its shots are used up.
  if (dynamic_cast<TGunsCar*>(&other) && !race.HasGun) other.Kill();

  if (dynamic_cast<TLuja*>(&other)) {
    MainForm->PlaySound("luja");
    engine.Spawn<TLujaUje>(other.X, other.Y);
    other.Kill();
  }

  // Once the car's front has passed the middle of a splash, it skids across to the side
  // away from the splash's centre.
  if (dynamic_cast<TLujaUje*>(&other) && Y - other.Y <= other.Height / 2.0) {
    double c = (X + Width / 2.0) - (other.X + other.Width / 2.0);
    if (c < 0)
      X = other.X + other.Width + 2;
    else
      X = other.X - 2 - Width;
  }
}
