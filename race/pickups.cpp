#include "race/pickups.h"

#include "app/main_form.h"
#include "race/indicators.h"
#include "race/road_and_car.h"
#include "race/weapons.h"

// ---- what every pickup shares ----

TPickupSprite::TPickupSprite(TSpriteEngine& engine, int laneOffset, double startY)
    : TImageSprite(engine), laneOffset_(laneOffset), startY_(startY) {}

void TPickupSprite::Place(const char* bulldogsPicture, const char* dragonsPicture) {
  const TRaceState& race = MainForm->RaceState;
  SetImage(race.Clan == 1 ? bulldogsPicture : dragonsPicture);
  int lane = MainForm->Random.RandInt(4);
  X = race.RoadLeft + lane * race.LaneWidth + laneOffset_;
  Y = startY_;
  SetZ(DrawZ);
  // The first pattern of the picture, held still.
  Frame = 0;
  FrameCount = Image->PatternCount();
  FrameLoop = true;
}

void TPickupSprite::Move(int moveCount) {
  TImageSprite::Move(moveCount);
  CheckCollisions();
  if (RemovesItselfBelow() && Y >= RemoveY) Kill();
  const TRaceState& race = MainForm->RaceState;
  if (race.Driving) Y += race.Speed;  // it lies still on the road
}

void TPickupSprite::Collide(TSprite& other) {
  if (!dynamic_cast<TCarSprite*>(&other)) return;
  MainForm->PlaySound(Sound());
  Kill();
  Give();
}

// ---- the five pickups ----

TLiveSprite::TLiveSprite(TSpriteEngine& engine) : TPickupSprite(engine, LaneOffset, StartY) {
  Place("live_b", "live_d");
}

void TLiveSprite::Give() {
  MainForm->RaceState.Lives += 1;
  MainForm->Score += Points;
}

namespace {
// Crate pictures by weapon kind (1 to 4), Bulldogs and Dragons.
constexpr const char* CratePictures[][2] = {{"pistolet_b", "pistolet_d"},
                                            {"avtomat_b", "avtomat_d"},
                                            {"bazuka_b", "bazuka_d"},
                                            {"raketnica_b", "raketnica_d"}};
}  // namespace

TGunsSprite::TGunsSprite(TSpriteEngine& engine) : TPickupSprite(engine, LaneOffset, StartY) {
  Kind = static_cast<uint8_t>(MainForm->Random.RandInt(4) + 1);
  Place(CratePictures[Kind - 1][0], CratePictures[Kind - 1][1]);
}

void TGunsSprite::Give() {
  TRaceState& race = MainForm->RaceState;
  race.HasGun = true;
  // The mounted picture of another kind removes itself once WeaponKind changes.
  Engine.Spawn<TGunsCar>(Kind);
  if (race.Ammo <= 0) Engine.Spawn<TIndexGuns>();  // no icon yet
  race.Ammo += AmmoPerCrate;
  MainForm->Score += Points;
}

TBonusSprite::TBonusSprite(TSpriteEngine& engine) : TPickupSprite(engine, LaneOffset, StartY) {
  Place("bonus_b", "bonus_d");
}

void TBonusSprite::Give() {
  MainForm->Score += Points;
}

TNitroSprite::TNitroSprite(TSpriteEngine& engine) : TPickupSprite(engine, LaneOffset, StartY) {
  Place("nitro_b", "nitro_d");
}

void TNitroSprite::Give() {
  TRaceState& race = MainForm->RaceState;
  race.NitroOn = true;
  MainForm->Score += Points;
  if (!MainForm->Timer_Nitro.Enabled()) Engine.Spawn<TIndexNitro>();
  // A second canister during a boost saves the boosted speed, which then outlasts it.
  race.SpeedBeforeNitro = RoundToEven(race.Speed);
  race.Speed = BoostSpeed;
  race.NitroSeconds = 0;
  Engine.Spawn<TNitroCar>();
  // A running timer keeps its phase, so a renewed boost lasts four to five seconds.
  MainForm->Timer_Nitro.SetEnabled(true);
}

TMedicSprite::TMedicSprite(TSpriteEngine& engine) : TPickupSprite(engine, LaneOffset, StartY) {
  Place("remont_b", "remont_d");
}

void TMedicSprite::Give() {
  TRaceState& race = MainForm->RaceState;
  race.Health += Repair;
  if (race.Health > 100) race.Health = 100;
  MainForm->Score += Points;
}
