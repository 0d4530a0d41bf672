// The weapon mounted on the car, its volleys, explosions and the nitro flames.
#include "race/weapons.h"

#include <cmath>
#include <vector>

#include "app/main_form.h"
#include "race/police.h"
#include "race/traffic.h"
#include "race/weapon_visuals.h"

namespace {

// The centre lines of a volley, relative to the car's left edge, in firing order.
const std::vector<double>& VolleyLines(uint8_t kind) {
  static const std::vector<double> none;
  static const std::vector<double> lines[] = {{29}, {17, 40}, {17, 40}, {29, 7, 50}};
  return kind >= 1 && kind <= 4 ? lines[kind - 1] : none;
}

// Only the two heavy weapons demolish checkpoints.
bool HeavyWeapon(uint8_t kind) {
  return kind == 3 || kind == 4;
}

// Where the nine explosions of a demolished checkpoint go, in order.
constexpr struct {
  double x, y;
} CheckpointBlasts[] = {{0, 0},   {166, 0},  {0, 84},  {166, 84}, {123, 87},
                        {40, 20}, {126, 20}, {40, 64}, {126, 64}};

constexpr int RivalPoints = 50, CityCarPoints = 20, PolicePoints = 50, BarrierPoints = 20,
              CheckpointPoints = 100;

constexpr const char* MountedPictures[] = {"", "pistolet", "avtomat", "bazuka", "raketnica"};

}  // namespace

void TMainForm::FireWeapon() {
  if (!RaceState.Driving || !RaceState.HasGun || RaceState.ShotInFlight) return;
  bool first = true;
  for (double line : VolleyLines(RaceState.WeaponKind)) {
    // The first projectile always flies; the others only while shots are left.
    if (!first && RaceState.Ammo == 0) break;
    SpriteEngine.Spawn<TBuletSprite>(RaceState.PlayerX + line);
    first = false;
  }
  ShowVolley(SpriteEngine);
}

// ---- TBuletSprite ----

TBuletSprite::TBuletSprite(TSpriteEngine& engine, double x) : TImageSprite(engine) {
  TRaceState& race = MainForm->RaceState;
  race.ShotInFlight = true;
  SetImage(HeavyWeapon(race.WeaponKind) ? "raketa" : "bulet_pistolet");
  X = x - Width / 2.0;
  Y = race.PlayerY;
  SetZ(race.PlayerZ);
  MainForm->Score += ShotPoints;
  MainForm->PlaySound("shoot");
  race.Ammo -= 1;
  if (race.Ammo == 0) race.HasGun = false;
}

void TBuletSprite::Move(int moveCount) {
  TImageSprite::Move(moveCount);
  TRaceState& race = MainForm->RaceState;
  // A sibling of the volley has hit something.
  if (race.VolleyHit) Gone();
  if (Y < 0) Gone();  // off the top of the screen
  // A fixed step per move, standing still while the car does not drive.
  if (race.Driving) Y -= StepUp;
  CheckCollisions();
}

// The volley lasts while any of its projectiles flies: only the last one to go ends it, so
// no new volley can be fired while a sibling is still on its way.
void TBuletSprite::Gone() {
  Kill();
  if (Engine.CountOf<TBuletSprite>() > 0) return;
  TRaceState& race = MainForm->RaceState;
  race.ShotInFlight = false;
  race.VolleyHit = false;
}

void TBuletSprite::Collide(TSprite& other) {
  if (Deaded()) return;  // a projectile destroys at most one target
  // A wreck of this step (rammed, crashed, shot) still lies there until the sweep, but is
  // flown over: one wreck, one score, one replacement.
  if (other.Deaded()) return;
  TRaceState& race = MainForm->RaceState;
  if (dynamic_cast<TEnemyCar*>(&other)) {
    MainForm->PlaySound("boom");
    Engine.Spawn<TBoomSprite>(X, Y);
    other.Kill();
    race.VolleyHit = true;
    MainForm->Score += RivalPoints;
    Engine.Spawn<TEnemyCar>();
  } else if (dynamic_cast<TEnemyCityCar*>(&other)) {
    MainForm->PlaySound("boom");
    Engine.Spawn<TBoomSprite>(X, Y);
    other.Kill();
    race.VolleyHit = true;
    MainForm->Score += CityCarPoints;
    Engine.Spawn<TEnemyCityCar>();
  } else if (dynamic_cast<TCarPolice*>(&other)) {
    MainForm->PlaySound("boom");
    Engine.Spawn<TBoomSprite>(other.X, other.Y);
    other.Kill();
    race.PoliceArrest = false;
    race.PoliceChase = false;
    race.VolleyHit = true;
    MainForm->Score += PolicePoints;
  } else if (dynamic_cast<TPoliceZabor*>(&other)) {
    MainForm->PlaySound("boom");
    Engine.Spawn<TBoomSprite>(other.X, other.Y);
    other.Kill();
    race.VolleyHit = true;
    MainForm->Score += BarrierPoints;
  } else if (dynamic_cast<TPoliceState*>(&other) && HeavyWeapon(race.WeaponKind)) {
    MainForm->PlaySound("boom");
    for (const auto& blast : CheckpointBlasts)
      Engine.Spawn<TBoomSprite>(other.X + blast.x, other.Y + blast.y);
    other.Kill();
    race.CheckpointActive = false;
    race.VolleyHit = true;
    MainForm->Score += CheckpointPoints;
  } else {
    return;  // everything else is flown over
  }
  Gone();
}

// ---- TBoomSprite ----

TBoomSprite::TBoomSprite(TSpriteEngine& engine, double x, double y) : TImageSprite(engine) {
  SetImage("boom");
  FrameCount = Image->PatternCount();
  FrameLoop = false;
  FrameSpeed = AnimationSpeed;
  Frame = 0;
  X = x + OffsetX;
  Y = y;
  SetZ(DrawZ);
}

void TBoomSprite::Move(int moveCount) {
  // Plays once and holds its last pattern: the remains of the explosion on the road.
  TImageSprite::Move(moveCount);
  const TRaceState& race = MainForm->RaceState;
  if (race.Driving) Y += race.Speed;
  if (Y > RemoveY) Kill();
}

// ---- TGunsCar ----

TGunsCar::TGunsCar(TSpriteEngine& engine, uint8_t kind) : TImageSprite(engine) {
  Kind = kind;
  SetImage(Kind <= 4 ? MountedPictures[Kind] : "");
  MainForm->RaceState.WeaponKind = Kind;
  FrameCount = Image->PatternCount();
  FrameLoop = false;
  FrameSpeed = 0.25;
  Frame = 0;
  const TRaceState& race = MainForm->RaceState;
  X = race.PlayerX + CentreOffset - Width / 2.0;
  Y = race.PlayerY - AboveCar;
  SetZ(DrawZ);
}

void TGunsCar::Move(int moveCount) {
  TImageSprite::Move(moveCount);
  const TRaceState& race = MainForm->RaceState;
  // It rides centred on the car, just above its top.
  X = race.PlayerX + CentreOffset - Width / 2.0;
  Y = race.PlayerY - AboveCar;
  if (race.Health <= 0) Kill();
  if (race.WeaponKind != Kind) Kill();  // a crate of another kind was taken
}

// ---- TNitroCar ----

TNitroCar::TNitroCar(TSpriteEngine& engine) : TImageSprite(engine) {
  SetImage("nitroFlames");
  const TRaceState& race = MainForm->RaceState;
  X = race.PlayerX + OffsetX;
  Y = race.PlayerY + StartBelow;
  SetZ(DrawZ);
}

void TNitroCar::Move(int moveCount) {
  TImageSprite::Move(moveCount);
  const TRaceState& race = MainForm->RaceState;
  if (!race.NitroOn) Kill();
  // The flames flicker up and down as the road goes by.
  X = race.PlayerX + OffsetX;
  Y = race.PlayerY + RideBelow + Flicker * std::sin(race.Distance / 3.0);
  if (race.Health <= 0) Kill();
}
