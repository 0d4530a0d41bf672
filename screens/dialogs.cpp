// The exit and clear-table confirmations, the name entry with its send-result tick, and
// the caret. The command flags (app/command_flags.cpp) decide when they open and close;
// this file makes and removes their pictures.
#include "screens/dialogs.h"

#include "app/main_form.h"
#include "screens/surface_text.h"

void TMainForm::OpenExitDialog() {
  SpriteEngine.Spawn<TMainExit>();
  SpriteEngine.Spawn<TMainExit_Word>();
}

void TMainForm::OpenClearDialog() {
  SpriteEngine.Spawn<TClearHighScore>();
  SpriteEngine.Spawn<TClearHighScore_Word>();
}

// Both confirmations close the same way: their pieces and every highlight go.
void TMainForm::CloseDialogPictures() {
  SpriteEngine.KillAll<TMenu>();
  SpriteEngine.KillAll<TMenuGame>();
}

void TMainForm::OpenNameEntry() { SpriteEngine.Spawn<TEnter_Name>(); }

void TMainForm::ShowSendTick(bool on) {
  SpriteEngine.KillAll<TEnter_Name_Send>();
  if (on) SpriteEngine.Spawn<TEnter_Name_Send>();
}

void TMainForm::AddCaret() { SpriteEngine.Spawn<Palka>(); }

void TMainForm::KillCarets() { SpriteEngine.KillAll<Palka>(); }

Palka::Palka(TSpriteEngine& engine) : TImageSprite(engine) {
  SetImage("palka");
  SetZ(800);
}

void Palka::Move(int moveCount) {
  TImageSprite::Move(moveCount);
  TMainForm& form = *MainForm;
  TTextBlock text(form.DXDraw, form.TextFontName, 18);
  int w = text.Width(form.Country);
  form.CaretTextWidth = w;
  if (form.Screen == ScreenOptions) {
    // Just behind the country, which the options frame writes at (269, 343).
    X = w + 272;
    Y = 360;
  } else if (form.Screen == ScreenGameOver) {
    // Just behind the name, which the game-over frame centres on x 400.
    text.SetSize(20);
    X = RoundToEven(text.Width(form.PlayerName) / 2.0) + 402;
    Y = 330;
  }
}
