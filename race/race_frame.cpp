// The race's work in every frame after the sprites have moved: the game-over switch, the
// level's end, the engine sound, drawing, placing new objects on the road, the distance,
// the nitro hold and the head-up display.
#include <string>

#include "app/main_form.h"
#include "race/hazards.h"
#include "race/indicators.h"
#include "race/pickups.h"
#include "race/police.h"
#include "race/race_hud.h"
#include "race/traffic.h"

namespace {

constexpr uint32_t kGameOverWaitMs = 1200;

// Pickups: one frame in 170 once the level is 4000 along, the kind by a draw of 0..100.
constexpr int32_t kPickupFromDistance = 4000;
constexpr int kPickupChance = 170, kPickupHit = 5, kPickupKinds = 101;
// A sign in the first 25 units of every 2000 while none is on the road.
constexpr int32_t kSignEvery = 2000, kWindow = 25;
// Town traffic: one frame in 600.
constexpr int kTrafficChance = 600, kTrafficHit = 14;
// A checkpoint in the first 25 units of every 7000 from 8100 on, on an even chance.
constexpr int32_t kCheckpointFromDistance = 8100, kCheckpointEvery = 7000;
constexpr double kNitroSpeed = 14.0;

}  // namespace

void TMainForm::RaceFrame() {
  TRaceState& race = RaceState;

  // 1. The last car is gone: the wreck stays on screen for a moment, then game over.
  if (race.GameOverPending) {
    GameClock.Sleep(kGameOverWaitMs);
    SetScreen(ScreenGameOver);
    if (RaceDrawing) SpriteEngine.DrawAll();
    return;
  }
  // 2. No chase, no siren.
  if (!race.PoliceChase) StopSounds("police");
  // 3. Sprites killed in this frame's move pass are still drawn once.
  if (RaceDrawing) SpriteEngine.DrawAll();
  // 4. The distance was reached in the previous frame's count.
  if (race.Distance >= race.LevelDistance) {
    race.Driving = false;
    NextLevel();
    return;
  }
  // 5. The engine: each band is a separate request.
  if (race.Speed > 0) PlaySound("back1");
  if (race.Speed > 3) PlaySound("forward1");
  if (race.Speed > 8) PlaySound("forward2");
  if (race.Speed < 0) PlaySound("back1");
  // 6. The dead go only after they have been drawn.
  SpriteEngine.RemoveDead();
  // 7. A fresh seed before the draws of steps 8 to 11.
  Random.Randomize();
  PlaceObjects();
  // 12. A crash that left the speed negative takes a little distance back.
  if (race.Driving) race.Distance += RoundToEven(race.Speed);
  // 13. The boost holds the car at 14 whatever its own step did.
  if (race.NitroOn) race.Speed = kNitroSpeed;
  if (RaceDrawing) WriteHud();
}

void TMainForm::PlaceObjects() {
  TRaceState& race = RaceState;
  TSpriteEngine& e = SpriteEngine;
  const bool held = race.Paused || GameMainExit;

  // 8. A pickup or roadside rocks.
  if (race.Distance >= kPickupFromDistance && Random.RandInt(kPickupChance) == kPickupHit &&
      race.Driving && race.Speed != 0) {
    int r = Random.RandInt(kPickupKinds);
    if (r <= 20)
      e.Spawn<TRocksMassovka>();
    else if (r <= 30)
      e.Spawn<TMedicSprite>();
    else if (r <= 34)
      e.Spawn<TLiveSprite>();
    else if (r <= 70)
      e.Spawn<TGunsSprite>();
    else if (r <= 80)
      e.Spawn<TNitroSprite>();
    else
      e.Spawn<TBonusSprite>();
  }
  // 9. A speed sign; the remainder keeps the dividend's sign, so a negative distance passes.
  if (!race.SignActive && race.Distance % kSignEvery < kWindow && !held) e.Spawn<TZnak>();
  // 10. Town traffic: the draw is made in every frame.
  if (Random.RandInt(kTrafficChance) == kTrafficHit && race.Speed != 0 && !held)
    e.Spawn<TEnemyCityCar>();
  // 11. A police checkpoint, with a barrier and spike strips while the alert is on. Its
  // test looks neither at the pause nor at the exit confirmation.
  if (race.Distance >= kCheckpointFromDistance && !race.CheckpointActive &&
      race.Distance % kCheckpointEvery < kWindow && Random.RandInt(2) == 1) {
    e.Spawn<TPoliceState>();
    if (race.PoliceAlert) {
      e.Spawn<TPoliceZabor>(450);
      e.Spawn<TPoliceShips>(290);
      e.Spawn<TPoliceShips>(555);
    }
  }
}

void TMainForm::WriteHud() {
  // 14 to 16. The dashboard's numbers over every sprite, then the banners.
  WriteHudLines(DXDraw.GetCanvas(), TextFontName, HudLines(*this));
  // 17. The canvas needs no release: the next frame handler takes it as it is.
}
