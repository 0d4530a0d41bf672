// The screen machine: one row per screen with its enter, frame and leave handlers, and
// the frame loop's handler that runs the current screen once per tick.
#include "app/main_form.h"

namespace {

struct TScreenRow {
  uint8_t state;
  void (TMainForm::*enter)();
  void (TMainForm::*frame)();
  void (TMainForm::*leave)();
};

// The race's frame moves every sprite by the timer's lag count before RaceFrame.
void RaceScreenFrame(TMainForm& form) {
  form.SpriteEngine.MoveAll(form.LagCount);
  form.RaceFrame();
}


const TScreenRow kScreens[] = {
    {ScreenSplash, &TMainForm::EnterSplash, &TMainForm::SplashFrame, &TMainForm::LeaveSplash},
    {ScreenMainMenu, &TMainForm::EnterMainMenu, &TMainForm::MainMenuFrame, &TMainForm::LeaveMainMenu},
    {ScreenClanChoice, &TMainForm::EnterClanChoice, &TMainForm::ClanChoiceFrame, &TMainForm::LeaveClanChoice},
    {ScreenRace, &TMainForm::EnterRace, nullptr, &TMainForm::LeaveRace},
    {ScreenHelp, &TMainForm::EnterHelp, &TMainForm::HelpFrame, &TMainForm::LeaveHelp},
    {ScreenOptions, &TMainForm::EnterOptions, &TMainForm::OptionsFrame, &TMainForm::LeaveOptions},
    {ScreenHighScores, &TMainForm::EnterHighScores, &TMainForm::HighScoresFrame, &TMainForm::LeaveHighScores},
    {ScreenGameOver, &TMainForm::EnterGameOver, &TMainForm::GameOverFrame, &TMainForm::LeaveGameOver},
};

const TScreenRow* Row(uint8_t state) {
  for (const TScreenRow& row : kScreens)
    if (row.state == state) return &row;
  return nullptr;  // 0 before the first screen, and no screen 8
}

}  // namespace

void TMainForm::SetScreen(uint8_t state) {
  // Every screen change frees all pictures, a confirmation's too; one left open would
  // answer invisible clicks on the next screen, so it closes as if "No" was chosen.
  CloseConfirmations();
  LeaveScreen();
  Screen = state;
  if (const TScreenRow* row = Row(state)) (this->*row->enter)();
}

void TMainForm::LeaveScreen() {
  if (const TScreenRow* row = Row(Screen)) (this->*row->leave)();
}

std::string TMainForm::ScreenTrack() const {
  if (Screen == ScreenRace) return "2";
  if (Screen == ScreenGameOver) return "3";
  return "1";
}

void TMainForm::DXTimerTimer(int lagCount) {
  if (!DXDraw.CanDraw()) return;
  LagCount = lagCount;
  if (Recorder.Recording()) Recorder.Tick(GameClock.NowMs(), lagCount);

  // The caret shows in the first 14 frames of every 30-frame cycle while typing is on.
  if (Screen == ScreenOptions || Screen == ScreenGameOver) {
    if (CaretBlink != 0) --CaretBlink;
    if (GamegoEdit && CaretBlink > 15) AddCaret();
    if (CaretBlink <= 15) {
      if (CaretBlink == 0) CaretBlink = 30;
      KillCarets();
    }
  }

  // A maximised window is the way into full screen.
  if (ResizePending) {
    ResizePending = false;
    if (DXDraw.WindowState() == TWindowState::wsMaximized) GameFullScreenClick();
  }

  if (Screen == ScreenRace) {
    RaceScreenFrame(*this);
  } else if (const TScreenRow* row = Row(Screen); row && row->frame) {
    (this->*row->frame)();
  }

  // A race played unseen (a replay being verified) shows nothing.
  if (RaceDrawing && FlipFrames) DXDraw.Flip();
  MusicCheck();
  // The start decoded the splash's pictures alone; the others follow its first frame.
  ImageList.LoadPending();
}

// Every leave handler first frees all sprites at once.

void TMainForm::LeaveSplash() { SpriteEngine.Clear(); }
void TMainForm::LeaveMainMenu() { SpriteEngine.Clear(); }
void TMainForm::LeaveClanChoice() { SpriteEngine.Clear(); }
void TMainForm::LeaveHelp() { SpriteEngine.Clear(); }

void TMainForm::LeaveRace() {
  FinishRaceRecording();
  SpriteEngine.Clear();
  LeftRace = true;
  StopSounds("all");
  ImageList.LoadFromFile(DataPath("Data/GraphicsMenu.dxg"));
}

void TMainForm::LeaveOptions() {
  SpriteEngine.Clear();
  GamegoEdit = false;
  SaveSettings();
}

void TMainForm::LeaveHighScores() {
  SpriteEngine.Clear();
  SaveSettings();
}

void TMainForm::LeaveGameOver() {
  SpriteEngine.Clear();
  RaceState.GameOverPending = false;
  GameEnterName = false;
  GamegoEdit = false;
  GameSendResult = false;
  SaveSettings();
}
