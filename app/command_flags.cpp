// The nine on/off settings and modes of the game, each with the handler that changes it
// together with what goes with it.
#include "app/main_form.h"

void TMainForm::GameFullScreenClick() {
  GameFullScreen = !GameFullScreen;
  GamegoEdit = false;  // the switch always ends typing
  DXDraw.Finalize();
  if (GameFullScreen) {
    if (!DXDraw.FullScreenOption) DXDraw.RememberPlacement();
    DXDraw.FullScreenOption = true;
    DXDraw.Initialize();
  } else {
    bool wasFullScreen = DXDraw.FullScreenOption;
    DXDraw.FullScreenOption = false;
    DXDraw.Initialize();
    if (wasFullScreen) DXDraw.RestorePlacement();
    DXDraw.SetWindowStateNormal();
  }
}

void TMainForm::GameSoundClick() { GameSound = !GameSound; }

void TMainForm::GameMusicClick() { GameMusic = !GameMusic; }

void TMainForm::GameMainExitClick() {
  bool allowed = Screen == ScreenMainMenu || Screen == ScreenRace || Screen == ScreenHelp ||
                 Screen == ScreenOptions || Screen == ScreenHighScores;
  if (!allowed || RaceState.Paused) return;
  GameMainExit = !GameMainExit;
  if (GameMainExit) {
    RaceState.Driving = false;
    DXDraw.SetCaption("AsphaltFeudRiders [Pause]");
    DXDraw.SetCursor(TCursorShape::crHandPoint);
    PlaySound("pause");
    OpenExitDialog();
  } else {
    DXDraw.SetCaption("AsphaltFeudRiders");
    DXDraw.SetCursor(TCursorShape::crNone);
    PlaySound("after_pause");
    CloseDialogPictures();
  }
}

void TMainForm::GameEnterNameClick() {
  GameEnterName = !GameEnterName;
  if (GameEnterName) {
    OpenNameEntry();
    GamegoEdit = Edit2.Text.empty();
  }
}

void TMainForm::GameSendResultClick() {
  GameSendResult = !GameSendResult;
  ShowSendTick(GameSendResult);
}

void TMainForm::GamegoEditClick() { GamegoEdit = !GamegoEdit; }

void TMainForm::GameClearHighScoreClick() {
  GameClearHighScore = !GameClearHighScore;
  if (GameClearHighScore)
    OpenClearDialog();
  else
    CloseDialogPictures();
}

void TMainForm::GameExitClick() {
  GameExit = !GameExit;
  if (GameExit) PlaySound("pause");
}
