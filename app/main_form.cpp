#include "app/main_form.h"

#include <exception>

#include "app/replay_watch.h"
#include "audio/game_sounds.h"
#include "audio/music.h"
#include "audio/sound_effects.h"
#include "platform/game_error.h"

TMainForm* MainForm = nullptr;

namespace {
const char* const kMenuPictures = "Data/GraphicsMenu.dxg";
const char* const kWaveList = "Data/Sound.dxw";
}  // namespace

TMainForm::TMainForm(TPlatformSet& platform) : TMainForm(platform, platform) {}

TMainForm::TMainForm(TPlatformSet& platform, TPlatformSet& host)
    : Platform(platform),
      Guest(&platform != &host),
      DXDraw(*host.display),
      GameClock(*platform.clock),
      Random(*platform.random),
      RecordedInput(*platform.input, Recorder),
      DXInput(RecordedInput),
      ImageList(*host.display),
      DXTimer(*platform.clock),
      SpriteEngine(*host.display, ImageList),
      Timer1(*platform.clock, 4000),
      Timer_Level(*platform.clock, 2000),
      Timer_Nitro(*platform.clock, 1000),
      Timer_LevCompl(*platform.clock, 250),
      Timer_police(*platform.clock, 8000),
      Timer_GO(*platform.clock, 1500),
      sound_(std::make_unique<SoundEffects>(*host.waves, GameSound,
                                            [this](uint32_t ms) { GameClock.Sleep(ms); })),
      music_(std::make_unique<Music>(*host.music, GameMusic, GameFolder)) {
  MainForm = this;
  Edit1 = TEdit{"", 448, 72, 113, 24, false};
  Edit2 = TEdit{"", 448, 104, 113, 24, false};
  Timer1.OnTimer = [this] { Timer1Timer(); };
  // The race's timers are part of what a replay must give the race again.
  Timer_Level.OnTimer = [this] {
    if (Recorder.Recording()) Recorder.Timer(GameClock.NowMs(), RaceTimerLevel);
    Timer_LevelTimer();
  };
  Timer_Nitro.OnTimer = [this] {
    if (Recorder.Recording()) Recorder.Timer(GameClock.NowMs(), RaceTimerNitro);
    Timer_NitroTimer();
  };
  Timer_LevCompl.OnTimer = [this] { Timer_LevComplTimer(); };
  Timer_police.OnTimer = [this] {
    if (Recorder.Recording()) Recorder.Timer(GameClock.NowMs(), RaceTimerPolice);
    Timer_policeTimer();
  };
  if (Guest) return;
  DXDraw.OnInitializing = [this] { DXDrawInitializing(); };
  DXDraw.OnInitialize = [this] { DXDrawInitialize(); };
  DXDraw.OnFinalize = [this] { DXDrawFinalize(); };
}

TMainForm::~TMainForm() {
  watch_.reset();
  WaitForReplayUploads();
  SpriteEngine.Clear();
  if (!Guest) {
    DXDraw.OnInitializing = nullptr;
    DXDraw.OnInitialize = nullptr;
    DXDraw.OnFinalize = nullptr;
  }
  if (MainForm == this) MainForm = nullptr;
}

bool TMainForm::Start() {
  // The display comes up in window mode before FormCreate, as the window's components load.
  // Without its pictures or sounds the game cannot run: say why and stop, rather than
  // leaving a black window that cannot even be closed.
  try {
    DXDraw.Initialize();
    FormCreate();
  } catch (const std::exception& error) {
    ShowError(error.what());
    return false;
  }
  DXDraw.Show();
  return true;
}

namespace {
const std::vector<std::string> kStartPictures = {
    "mySplash_fon",     "mySplash",         "menu",
    "menuPodmenu",      "HighScore_head",   "HighScore_Clear_n",
    "HighScore_View_n", "HighScore_Back_n", "HighScore_Table_row",
    "Start Game_n",     "Options_n",        "High Score_n",
    "Help_n",           "Visit Web Site_n", "Exit_n",
    "zyq_inactiv"};
}  // namespace

void TMainForm::PrefetchStartPictures(const std::string& gameFolder) {
  TPictureList::Prefetch(gameFolder + kMenuPictures, kStartPictures);
}

void TMainForm::FormCreate() {
  TextFontName = "Arial";
  ResizePending = false;
  Random.Randomize();
  DXDraw.SetCursor(TCursorShape::crNone);
  // The pictures of the start's screens first (the table's reset passes through the
  // high-score screen on the way to the splash), so that the window shows sooner; the rest
  // are decoded once the splash's first frame is shown, or as soon as one is asked for.
  ImageList.LoadFromFile(DataPath(kMenuPictures), kStartPictures);
  // The colour table of a palettised display would be built here; the display always runs
  // in true colour, so there is nothing to apply.
  RaceState.Clan = 1;
  RaceState.GameOverPending = false;
  RaceState.Paused = false;
  GamegoEdit = GameMainExit = GameExit = GameEnterName = GameSendResult = false;
  GameClearHighScore = GameFullScreen = false;
  GameSound = GameMusic = true;
  ResetHighScores();
  LoadSettings();
  // Replays left out of step with the table by a crash or a full disk are sorted out now.
  MatchKeptReplays();
  SetScreen(ScreenSplash);
}

void TMainForm::DXDrawInitializing() {
  if (!DXDraw.FullScreenOption) DXDraw.SetWindowStateNormal();
}

void TMainForm::DXDrawInitialize() {
  DXDraw.SetWindowStateNormal();
  DXTimer.SetEnabled(true);
  const std::string waveList = DataPath(kWaveList);
  Platform.waves->LoadWaveList(waveList);
  // An empty or incomplete list is as broken as a missing one: say so now, naming the file,
  // rather than with an error at every sound.
  for (std::string_view name : kGameSounds)
    if (!Platform.waves->Has(std::string(name)))
      throw GameError("The wave list '" + waveList + "' lacks the sound '" + std::string(name) +
                      "'");
}

void TMainForm::DXDrawFinalize() { DXTimer.SetEnabled(false); }

void TMainForm::DXTimerActivate() { DXDraw.SetCaption("AsphaltFeudRiders"); }
void TMainForm::DXTimerDeactivate() { DXDraw.SetCaption("AsphaltFeudRiders [Pause]"); }

void TMainForm::FormResize() { ResizePending = true; }

void TMainForm::FormClose() {
  // The window is never closed by the system's close command; it may open the exit
  // confirmation instead.
  if (!GameMainExit) {
    RaceState.Paused = false;
    GameMainExitClick();
  }
}

void TMainForm::Terminate() {
  if (terminated_) return;
  terminated_ = true;
  // The current screen is left as on any change of screen, so whatever it saves on the way
  // out (the options, the high scores) is saved; an error there still ends the game.
  Guarded([&] { LeaveScreen(); });
  if (OnTerminate) OnTerminate();
}

void TMainForm::Guarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    ShowError(error.what());
  }
}

void TMainForm::ShowError(const std::string& text) { Platform.messages->ShowError(text); }

// While a replay is watched its viewer has the frames and the keys; the pointer does
// nothing, and the close button leaves the viewer before it asks as it always does.
void TMainForm::FrameTick(int lagCount) {
  if (watch_) {
    Guarded([&] { watch_->Frame(GameClock.NowMs()); });
    if (watch_ && watch_->Left()) EndWatching();
    return;
  }
  Guarded([&] { DXTimerTimer(lagCount); });
}
void TMainForm::KeyDown(uint16_t key, TShiftState shift) {
  if (watch_) {
    if (key == vk::Return && (shift & ssAlt))
      Guarded([&] { GameFullScreenClick(); });
    else
      watch_->KeyDown(key);
    if (watch_->Left()) EndWatching();
    return;
  }
  if (Recorder.Recording()) Recorder.Key(true, GameClock.NowMs(), key, shift);
  Guarded([&] { FormKeyDown(key, shift); });
}
void TMainForm::KeyUp(uint16_t key) {
  if (watch_) {
    watch_->KeyUp(key);
    return;
  }
  if (Recorder.Recording()) Recorder.Key(false, GameClock.NowMs(), key, 0);
  Guarded([&] { FormKeyUp(key); });
}
void TMainForm::MouseMove(TShiftState shift, int x, int y) {
  if (watch_) return;
  if (Recorder.Recording()) Recorder.PointerMove(GameClock.NowMs(), x, y, shift, GameMainExit);
  Guarded([&] { DXDrawMouseMove(shift, x, y); });
}
void TMainForm::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (watch_) return;
  if (Recorder.Recording())
    Recorder.PointerDown(GameClock.NowMs(), x, y, static_cast<int>(button), shift);
  Guarded([&] { DXDrawMouseDown(button, shift, x, y); });
}
void TMainForm::CloseRequested() {
  if (watch_) EndWatching();
  if (Recorder.Recording()) Recorder.Close(GameClock.NowMs());
  Guarded([&] { FormClose(); });
}
void TMainForm::ActivationChanged(bool active) {
  DXInput.SetActive(active);
  Guarded([&] { active ? DXTimerActivate() : DXTimerDeactivate(); });
}
void TMainForm::Resized() {
  Guarded([&] { FormResize(); });
}
