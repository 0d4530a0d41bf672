// The nine on/off settings and modes of the game, each with the handler that changes it
// together with what goes with it.
#include "app/main_form.h"

void TMainForm::GameFullScreenClick() {
  GameFullScreen = !GameFullScreen;
  GamegoEdit = false;  // the switch always ends typing
  // A replay watched in the game does not switch the window its host owns, even where its
  // race was switched while it was recorded.
  if (Guest) return;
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
  if (GameMainExit) {
    CloseExitConfirmation();
    return;
  }
  // One confirmation at a time: the exit confirmation (the window's close command on the
  // high-score screen) would lie over the clear-table one and share its Yes and No.
  CloseClearConfirmation();
  GameMainExit = true;
  RaceState.Driving = false;
  DXDraw.SetCaption("AsphaltFeudRiders [Pause]");
  DXDraw.SetCursor(TCursorShape::crHandPoint);
  PlaySound("pause");
  OpenExitDialog();
}

void TMainForm::CloseExitConfirmation() {
  if (!GameMainExit) return;
  GameMainExit = false;
  DXDraw.SetCaption("AsphaltFeudRiders");
  DXDraw.SetCursor(TCursorShape::crNone);
  PlaySound("after_pause");
  CloseDialogPictures();
}

void TMainForm::CloseClearConfirmation() {
  if (!GameClearHighScore) return;
  GameClearHighScore = false;
  CloseDialogPictures();
}

void TMainForm::CloseConfirmations() {
  CloseExitConfirmation();
  CloseClearConfirmation();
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
  if (GameClearHighScore) {
    CloseClearConfirmation();
    return;
  }
  GameClearHighScore = true;
  OpenClearDialog();
}

void TMainForm::GameExitClick() {
  GameExit = !GameExit;
  if (GameExit) PlaySound("pause");
}
