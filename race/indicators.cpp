// The dashboard indicators and the speed-limit sign.
#include "race/indicators.h"

#include <algorithm>
#include <cmath>

#include "app/main_form.h"
#include "race/police.h"

namespace {

TRaceState& Race() {
  return MainForm->RaceState;
}

// The sign stands at the right edge of the road and appears just above the field.
constexpr double kSignX = 715, kSignY = -70;
// The car is level with the sign while their tops are less than this apart.
constexpr double kSignReach = 50;

struct TSignKind {
  const char* picture;
  uint8_t limit;
};
constexpr TSignKind kSigns[] = {{"znak30", 30}, {"znak60", 60}, {"znak90", 90}};

}  // namespace

// ---- TZnak ----

TZnak::TZnak(TSpriteEngine& engine) : TImageSprite(engine) {
  Race().SignActive = true;
  const TSignKind& kind = kSigns[MainForm->Random.RandInt(3)];
  SetImage(kind.picture);
  Limit = kind.limit;
  X = kSignX;
  Y = kSignY;
  SetZ(3);
  Tripped = 0;
}

void TZnak::Move(int moveCount) {
  TRaceState& race = Race();
  TImageSprite::Move(moveCount);
  if (race.Driving) Y += race.Speed;
  if (Tripped) return;
  if (std::fabs(Y - race.PlayerY) >= kSignReach) return;
  // The speed shown in "mph", unrounded, must be above the limit.
  if (Limit >= race.Speed * 10) return;

  Tripped = 1;
  race.PoliceAlert = true;
  Engine.Spawn<TIndexPolice>();
  // The alert lasts 8000 ms from the latest catch.
  MainForm->Timer_police.SetEnabled(false);
  MainForm->Timer_police.SetEnabled(true);
  if (!race.PoliceChase) Engine.Spawn<TCarPolice>();
}

// ---- TIndexGorod ----

TIndexGorod::TIndexGorod(TSpriteEngine& engine) : TImageSprite(engine) {
  SetImage(Race().Clan == 1 ? "m_helthLineOfBuldogs" : "m_helthLineOfDragons");
  X = 170;
  Y = 565;
  SetZ(11);
}

void TIndexGorod::Move(int moveCount) {
  TImageSprite::Move(moveCount);
  // The whole picture squeezed to a length proportional to the health.
  Width = RoundToEven(Image->PatternWidth() / 100.0 * Race().Health);
}

// ---- TIndexPolice ----

TIndexPolice::TIndexPolice(TSpriteEngine& engine) : TImageSprite(engine) {
  SetImage("m_police");
  X = 0;
  Y = 40;
  SetZ(11);
}

void TIndexPolice::Move(int moveCount) {
  TImageSprite::Move(moveCount);
  if (!Race().PoliceAlert) Kill();
}

// ---- TIndexGuns ----

TIndexGuns::TIndexGuns(TSpriteEngine& engine) : TImageSprite(engine) {
  SetImage("m_pistolet");  // one picture for every weapon kind
  X = 730;
  Y = 190;
  SetZ(10);
}

void TIndexGuns::Move(int moveCount) {
  TImageSprite::Move(moveCount);
  if (!Race().HasGun) Kill();
}

// ---- TIndexNitro ----

TIndexNitro::TIndexNitro(TSpriteEngine& engine) : TImageSprite(engine) {
  SetImage("m_nitro");
  X = 730;
  Y = 330;
  SetZ(10);
}

void TIndexNitro::Move(int moveCount) {
  TImageSprite::Move(moveCount);
  if (!Race().NitroOn) Kill();
}

// ---- TSpeedNeedle ----

TSpeedNeedle::TSpeedNeedle(TSpriteEngine& engine) : TImageSprite(engine) {
  SetImage("m_speed_needle");
  FrameCount = Image->PatternCount();
  Collidable = false;
  X = DialX - Width / 2.0;
  Y = DialY - Height / 2.0;
  SetZ(DrawZ);
  Frame = PatternFor(0);
}

int TSpeedNeedle::PatternFor(int shownSpeed) const {
  // The patterns step evenly from 0 to the scale's end.
  const int speed = std::clamp(shownSpeed, 0, ScaleEnd);
  return RoundToEven(static_cast<double>(speed) * (FrameCount - 1) / ScaleEnd);
}

void TSpeedNeedle::Move(int moveCount) {
  TImageSprite::Move(moveCount);
  // The same rounding as the speed the head-up display writes.
  Frame = PatternFor(RoundToEven(Race().Speed * 10));
}
