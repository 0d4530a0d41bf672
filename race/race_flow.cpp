// Race start, level start, the scene of a new car, and the game-over screen.
#include <string>

#include "app/main_form.h"
#include "race/hazards.h"
#include "race/indicators.h"
#include "race/road_and_car.h"
#include "race/traffic.h"

namespace {

constexpr int kPanelZ = 10;
constexpr int kLevelBonusPerLevel = 50;
// The second rival of a scene waits this much higher than the first, from level 5 on.
constexpr double kSecondRivalGap = 200;
constexpr int kSecondRivalFromLevel = 5;
constexpr uint32_t kGameOverQualifyMs = 5000;
// The game-over screen's hint for watching the race again.
constexpr int kWatchHintSize = 12, kWatchHintY = 574;

// A picture that never moves: the panels of the race and the game-over picture.
TImageSprite* PlacePicture(TSpriteEngine& engine, const std::string& name, double x, double y,
                           int z) {
  auto* sprite = engine.Spawn<TImageSprite>();
  sprite->SetImage(name);
  sprite->X = x;
  sprite->Y = y;
  sprite->SetZ(z);
  return sprite;
}

// Writes a line centred on the surface's middle.
void TextOutCentred(Canvas& canvas, int centre, int y, const std::string& text) {
  canvas.TextOut(centre - RoundToEven(canvas.TextWidth(text) / 2.0), y, text);
}

}  // namespace

void TMainForm::EnterRace() {
  BeginRaceRecording();
  // A race runs its own timers from their start: a level banner or police alert still
  // counting from the race before would end early in this one.
  Timer_Level.SetEnabled(false);
  Timer_police.SetEnabled(false);
  SpriteEngine.Clear();
  DXDraw.SetCursor(TCursorShape::crNone);
  TypeDelay = 0;
  CaretBlink = 0;
  PlayMusic("2");
  // The display runs in true colour: there is no colour table to rebuild after the load.
  ImageList.LoadFromFile(DataPath("Data/GraphicsMain.dxg"));
  RaceState.ResetForRace();
  Score = 0;
  Level = 0;
  NextLevel();
}

void TMainForm::NextLevel() {
  RaceState.Driving = false;
  ++Level;
  RaceState.ResetForLevel(Level);
  if (Level != 1) {
    PlaySound("viva");
    Score += kLevelBonusPerLevel * (Level - 1);
  }
  Timer_Level.SetEnabled(true);
  ByeByeMyCar();
  // The truck comes after the whole scene, so it moves last in each step.
  SpriteEngine.Spawn<TCarFura>();
  RaceState.Driving = false;  // until the truck has left the top of the road
}

void TMainForm::ByeByeMyCar() {
  RaceState.ResetForCar();
  Timer_Nitro.SetEnabled(false);
  if (RaceState.Lives <= 0) {
    // The wreck stays on screen; the next race frame shows the game-over screen.
    RaceState.GameOverPending = true;
    return;
  }

  // The new scene replaces every picture and starts driving: an exit confirmation open
  // now would lose its pictures and leave the race running under an invisible dialog, so
  // it closes as if "No" was chosen.
  CloseExitConfirmation();
  // The old sprites are only marked: they go at the race frame's next sweep.
  SpriteEngine.KillAll<TSprite>();
  TSpriteEngine& e = SpriteEngine;
  e.Spawn<TScrollBackground>();
  e.Spawn<TCarSprite>();
  e.Spawn<TStolb>();
  e.Spawn<TEnemyCarFirst>(RaceState.FirstRivalY);
  if (Level >= kSecondRivalFromLevel)
    e.Spawn<TEnemyCarFirst>(RaceState.FirstRivalY - kSecondRivalGap);
  e.Spawn<TKillerLine>();
  PlacePicture(e, RaceState.Clan == 1 ? "m_panel_bandOfBuldogs" : "m_panel_bandOfDragons", 681, 0,
               kPanelZ);
  PlacePicture(e, "m_panel_down", 0, 448, kPanelZ);
  e.Spawn<TSpeedNeedle>();
  TImageSprite* score = PlacePicture(e, "m_panel_score", 0, 0, kPanelZ);
  score->X = 400 - RoundToEven(score->Width / 2.0);
  e.Spawn<TIndexGorod>();

  RaceState.Invulnerable = true;
  RaceState.Driving = true;
  RaceState.Paused = false;
}

void TMainForm::EnterGameOver() {
  PlacePicture(SpriteEngine, "gameOver", 0, 0, -1);
  PlayMusic("3");
  // The qualification comes 5000 ms after the screen appears.
  Timer1.SetEnabled(false);
  Timer1.SetEnabled(true);
  Timer1.SetInterval(kGameOverQualifyMs);
}

void TMainForm::WriteWatchHint() {
  // Small, at the foot of the picture, below the name entry.
  Canvas& canvas = DXDraw.GetCanvas();
  canvas.BrushClear = true;
  canvas.Font = {TextFontName, kWatchHintSize, clSilver, TTextEdge{1, clBlack}};
  TextOutCentred(canvas, 400, kWatchHintY, "TAB: WATCH THE RACE AGAIN");
}

void TMainForm::GameOverFrame() {
  SpriteEngine.MoveAll(16);
  SpriteEngine.RemoveDead();
  DXDraw.Fill(clBlack);
  SpriteEngine.DrawAll();
  if (LastReplay) WriteWatchHint();
  if (!GameEnterName) return;

  PlayerName = Edit2.Text;
  Canvas& canvas = DXDraw.GetCanvas();
  canvas.BrushClear = true;
  canvas.Font = {TextFontName, 20, clBlack};
  TextOutCentred(canvas, 400, 210, std::to_string(Score));
  TextOutCentred(canvas, 400, 310, PlayerName);
}
