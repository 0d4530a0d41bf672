// The glow and trail of the projectiles and the muzzle flashes of a volley.
#include "race/weapon_visuals.h"

#include <algorithm>
#include <vector>

#include "app/main_form.h"
#include "race/weapons.h"

namespace {

TRaceState& Race() {
  return MainForm->RaceState;
}

// The trail picture of each weapon kind (1 to 4).
constexpr const char* kTrailPictures[] = {"", "shot_pistolet", "shot_avtomat", "shot_bazuka",
                                          "shot_raketnica"};

}  // namespace

// ---- TShotTrail ----

TShotTrail::TShotTrail(TSpriteEngine& engine, const TBuletSprite& shot)
    : TImageSprite(engine), shot_(&shot) {
  const uint8_t kind = Race().WeaponKind;
  SetImage(kTrailPictures[kind >= 1 && kind <= 4 ? kind : 1]);
  Collidable = false;
  SetZ(shot.Z());
  Follow();
}

bool TShotTrail::Follow() {
  // The projectile may have been removed since the last step: it is looked for among the
  // engine's sprites before it is read.
  bool present = false;
  for (int i = 0; i < Engine.Count() && !present; ++i) present = Engine.Items(i) == shot_;
  if (!present || shot_->Deaded()) return false;
  X = shot_->X + shot_->Width / 2.0 - Width / 2.0;
  Y = shot_->Y - AboveShot;
  return true;
}

void TShotTrail::Move(int moveCount) {
  TImageSprite::Move(moveCount);
  if (!Follow()) Kill();
}

// ---- TMuzzleFlash ----

TMuzzleFlash::TMuzzleFlash(TSpriteEngine& engine, double line) : TImageSprite(engine), line_(line) {
  SetImage("muzzle_flash");
  FrameCount = Image->PatternCount();
  Collidable = false;
  FrameLoop = false;
  Frame = 0;
  SetZ(DrawZ);
  Place();
}

void TMuzzleFlash::Place() {
  X = Race().PlayerX + line_ - Width / 2.0;
  Y = Race().PlayerY + FootBelowCarTop - Height;
}

void TMuzzleFlash::Move(int moveCount) {
  TImageSprite::Move(moveCount);
  // One pattern per frame: the flash flares and shrinks, then goes.
  if (--framesLeft_ <= 0) {
    Kill();
    return;
  }
  Frame = std::min<double>(FrameCount - 1, ShownFrames - 1 - framesLeft_);
  Place();
}

// ---- the volley ----

void ShowVolley(TSpriteEngine& engine) {
  // The projectiles just fired still stand at the car's top; those of an earlier volley
  // have flown on.
  std::vector<const TBuletSprite*> fired;
  for (int i = 0; i < engine.Count(); ++i)
    if (auto* shot = dynamic_cast<const TBuletSprite*>(engine.Items(i));
        shot && !shot->Deaded() && shot->Y == Race().PlayerY)
      fired.push_back(shot);
  for (const TBuletSprite* shot : fired) {
    engine.Spawn<TShotTrail>(*shot);
    engine.Spawn<TMuzzleFlash>(shot->X + shot->Width / 2.0 - Race().PlayerX);
  }
}
