#pragma once
// The main window: owner of every component and of all game state, and receiver of every
// event. Its methods are spread over the folders by subject: the shell here in app/, the
// race's handlers in race/, the menu screens' in screens/, the settings in storage glue.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/replay_upload.h"
#include "app/result_server_address.h"
#include "app/screen_ids.h"
#include "platform/event_loop.h"
#include "platform/picture_list.h"
#include "platform/platform_set.h"
#include "platform/sprite_engine.h"
#include "platform/timers.h"
#include "race/race_recording.h"
#include "race/race_state.h"
#include "storage/high_scores.h"

class SoundEffects;
class Music;
class TReplayWatch;

// A hidden edit box: only its text matters to the game.
struct TEdit {
  std::string Text;
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool Visible = false;
};

class TMainForm final : public EventSink {
 public:
  explicit TMainForm(TPlatformSet& platform);
  // A guest window: a replay watched inside the running game. Its clock, random source,
  // input and message boxes are its own; it draws on the host's display and plays through
  // the host's sound and music, and leaves the display's mode and hooks to the host.
  TMainForm(TPlatformSet& platform, TPlatformSet& host);
  ~TMainForm() override;
  TMainForm(const TMainForm&) = delete;
  TMainForm& operator=(const TMainForm&) = delete;

  // ---- start, run and stop (app/main_form.cpp) ----
  // Initialises the display and runs FormCreate. Returns false, after showing the error,
  // when the game cannot start (its data is missing or broken).
  bool Start();
  // Starts decoding the start's own pictures while the platform comes up (before Start).
  static void PrefetchStartPictures(const std::string& gameFolder);
  void FormCreate();
  void FormClose();
  void FormResize();
  void DXDrawInitializing();
  void DXDrawInitialize();
  void DXDrawFinalize();
  void DXTimerActivate();
  void DXTimerDeactivate();
  // Ends the game (the exit confirmation's Yes, or the loop stopped from outside): runs the
  // current screen's leave handler, then ends the message loop. Only the first call acts.
  void Terminate();
  bool Terminated() const { return terminated_; }
  std::function<void()> OnTerminate;

  // EventSink: every event goes through a guard that shows an error in the error box.
  void FrameTick(int lagCount) override;
  void KeyDown(uint16_t key, TShiftState shift) override;
  void KeyUp(uint16_t key) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void CloseRequested() override;
  void ActivationChanged(bool active) override;
  void Resized() override;
  void ShowError(const std::string& text) override;
  TPadRole PadRole() const override;
  // Runs a handler; an error ends it and is shown in the error box.
  void Guarded(const std::function<void()>& handler);

  // ---- screens and the frame loop (app/screens.cpp) ----
  void SetScreen(uint8_t state);
  void LeaveScreen();
  void DXTimerTimer(int lagCount);
  void LeaveSplash();
  void LeaveMainMenu();
  void LeaveClanChoice();
  void LeaveRace();
  void LeaveHelp();
  void LeaveOptions();
  void LeaveHighScores();
  void LeaveGameOver();
  // The music track that belongs to the current screen.
  std::string ScreenTrack() const;

  // ---- command flags (app/command_flags.cpp) ----
  void GameFullScreenClick();
  void GameSoundClick();
  void GameMusicClick();
  void GameMainExitClick();
  void GameEnterNameClick();
  void GameSendResultClick();
  void GamegoEditClick();
  void GameClearHighScoreClick();
  void GameExitClick();
  // A confirmation is either shown and in charge or closed: these close it (flag off and
  // pictures gone together) as its No would, and do nothing when it is not open.
  void CloseExitConfirmation();
  void CloseClearConfirmation();
  void CloseConfirmations();

  // ---- keys (app/keys.cpp) ----
  void FormKeyDown(uint16_t key, TShiftState shift);
  void FormKeyUp(uint16_t key);
  void DXDrawKeyPress() {}

  // ---- sound and music (app/form_audio.cpp) ----
  void PlaySound(const std::string& name, bool wait = false);
  void StopSounds(const std::string& what);
  void PlayMusic(const std::string& track);
  void StopMusic();
  void MusicCheck();

  // ---- settings and high scores (app/form_settings.cpp) ----
  void LoadSettings();
  void SaveSettings();
  // Saves the table with a new entry before the kept replays follow it (InsertHighScore).
  void SaveTableBeforeItsReplays();
  void ResetHighScores();
  void InsertHighScore();
  // Sends the entry just stored to the result server (app/result_submission.cpp).
  void SendResult();
  // Waits at most kReplayUploadExitWait for the replays still being sent.
  void WaitForReplayUploads();
  // The qualification on the game-over screen: opens the name entry when the score earns
  // a place in the table.
  void CheckHighScore();

  // ---- the race (race/) ----
  void EnterRace();
  void RaceFrame();
  void NextLevel();
  void ByeByeMyCar();
  void FireWeapon();
  void EnterGameOver();
  void GameOverFrame();
  // The game-over screen's line that says Tab shows the race again.
  void WriteWatchHint();
  void Timer1Timer();
  void Timer_LevelTimer();
  void Timer_NitroTimer();
  void Timer_policeTimer();
  void Timer_LevComplTimer();
  // Steps of RaceFrame: the objects placed by chance and by distance, and the head-up display.
  void PlaceObjects();
  void WriteHud();
  // Off where the race runs unseen (a replay being verified, the race's logic measured on
  // its own): RaceFrame then neither draws the sprites nor writes the head-up display, and
  // no frame is shown.
  bool RaceDrawing = true;
  // Off where a replay viewer shows the frames itself, once per frame of the window, with
  // its caption over them.
  bool FlipFrames = true;

  // ---- replays (app/form_replays.cpp) ----
  // Starts the recording of a race with its seed: the one a replay gives, else a fresh one.
  void BeginRaceRecording();
  // The race is over: keeps its replay and writes it as the last race's file.
  void FinishRaceRecording();
  // A new high-score entry at `rank` (1 the best) for the last race: its replay, naming
  // the entry, is written to wait for the saved table; MatchKeptReplays puts it in place.
  void KeepBestReplay(int rank);
  // The table was cleared: no entry has a replay any more (MatchKeptReplays).
  void RemoveBestReplays();
  // Puts the kept replays in agreement with HighScores: best-N is the replay whose end
  // record carries entry N's name and score, renamed into place where it was elsewhere;
  // files no entry carries are removed. Run at start and after every change of the table.
  void MatchKeptReplays();
  // The kept replay file of table row `row` (0 the best), or none. The only way to find a
  // replay to show or send for an entry: it is never another race's.
  std::optional<std::string> KeptReplayFor(int row) const;
  // Whether this game keeps replay files at all (not while playing one, nor beside a
  // settings file it must leave as it is).
  bool KeepsReplays() const;
  // Where replay files go: beside the settings file.
  std::string ReplayPath(const std::string& name) const;
  // The file of the replay kept for row `row` (1 the best) of the high-score table, or an
  // empty path when that row has none.
  std::string KeptReplayOfRow(int row) const;

  // ---- watching a replay in the window (app/replay_watch.cpp) ----
  // Plays `replay` over the current screen with the viewer's controls; the screen comes
  // back as it was when the viewer is left. False, after showing why, when it cannot play.
  bool WatchReplay(const TReplay& replay);
  // Reads a replay file and watches it.
  bool WatchReplayFile(const std::string& path);
  void EndWatching();
  bool Watching() const { return watch_ != nullptr; }
  // The replay being watched (null when none): tests look at its race.
  TReplayWatch* Watch() const { return watch_.get(); }
  // The rows of the high-score table that have a kept replay, as the screen was entered.
  std::array<bool, HighScoreCount> RowHasReplay{};

  // ---- the menu screens (screens/) ----
  void EnterSplash();
  void SplashFrame();
  void EnterMainMenu();
  void MainMenuFrame();
  void EnterClanChoice();
  void ClanChoiceFrame();
  void EnterHelp();
  void HelpFrame();
  void DrawHelpOverview();
  void DrawHelpControls();
  void DrawHelpAbout();
  void EnterOptions();
  void OptionsFrame();
  void EnterHighScores();
  void HighScoresFrame();
  void AddMenuColumn();
  void MenuFrameBase(bool clear);
  void DXDrawMouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void DXDrawMouseMove(TShiftState shift, int x, int y);
  // Dialog pictures opened and closed by the command flags.
  void OpenExitDialog();
  void OpenClearDialog();
  void CloseDialogPictures();
  void OpenNameEntry();
  void ShowSendTick(bool on);
  // The text caret: one more caret sprite, or all of them killed.
  void AddCaret();
  void KillCarets();
  // Typing into the country or name field.
  void TextEntryKey(uint16_t key);
  // A key released on a typing screen.
  void TextEntryKeyUp(uint16_t key);
  // The maker's web site and the online table in the browser.
  void GoWeb(const std::string& url);
  // Moves the system pointer to surface point (dx, dy): into a sub-screen's panel.
  void WarpPointer(int dx, int dy);

  // ---- components ----
  TPlatformSet& Platform;
  const bool Guest;
  Display& DXDraw;
  Clock& GameClock;
  RandomSource& Random;
  // The race reads the platform's input through the recorder.
  TRaceRecorder Recorder;
  TRecordingInput RecordedInput;
  InputDevice& DXInput;
  TPictureList ImageList;
  TFrameTimer DXTimer;
  TSpriteEngine SpriteEngine;
  TEdit Edit1, Edit2;
  TTimer Timer1, Timer_Level, Timer_Nitro, Timer_LevCompl, Timer_police, Timer_GO;

  // ---- command flags ----
  bool GameFullScreen = false;
  bool GameSound = true;
  bool GameMusic = true;
  bool GameMainExit = false;
  bool GameEnterName = false;
  bool GameSendResult = false;
  bool GamegoEdit = false;
  bool GameClearHighScore = false;
  bool GameExit = false;

  // ---- own fields ----
  uint8_t Screen = 0;
  int32_t Level = 0;
  int32_t Score = 0;
  std::string Country;
  std::string PlayerName;

  // ---- shared game state ----
  TRaceState RaceState;
  THighScoreTable HighScores{};
  std::string TextFontName;
  bool ResizePending = false;
  uint8_t CaretBlink = 0;
  bool LeftRace = false;
  // Menu and pointer state.
  int32_t MouseX = 0, MouseY = 0;
  int32_t HelpPage = 1;
  bool HoverSoundArmed = false;
  int32_t CaretTextWidth = 0;
  uint8_t TypeDelay = 0;
  uint16_t TypeDelayKey = 0;  // the key whose auto-repeat TypeDelay holds back
  // The base address of the result server: submissions and the online table.
  std::string ResultServer = kDefaultResultServer;
  // Where the settings are kept and where Data/ and Music/ are found: the working directory
  // unless the program entry (app/game_paths.h) or a test says otherwise.
  std::string SettingsPath = "Config.cfg";
  // The settings file found at start could not be used whole: it is the player's only copy
  // of the table, so nothing is saved over it (nor over its replays) during this run.
  bool SettingsFileKept = false;
  std::string GameFolder;
  std::string DataPath(const std::string& relative) const { return GameFolder + relative; }
  // The lag count of the frame being run (the race moves its sprites with it).
  int32_t LagCount = 1;

  // Replays: the seed the next race starts with (a replay's; otherwise a fresh one), the
  // last race's replay and result, and whether replay files are written (not while a
  // replay is being played).
  std::optional<uint32_t> NextRaceSeed;
  std::optional<TReplay> LastReplay;
  int32_t LastReplayScore = 0;
  bool SaveReplays = true;
  // Which table rows have a kept replay that carries them (set by MatchKeptReplays).
  std::array<bool, HighScoreCount> KeptReplays{};
  // Replays being sent in the background (app/replay_upload.h).
  std::vector<std::unique_ptr<TReplayUpload>> ReplayUploads;

 private:
  std::unique_ptr<SoundEffects> sound_;
  std::unique_ptr<Music> music_;
  std::unique_ptr<TReplayWatch> watch_;
  bool terminated_ = false;
};

// The one window of the process, for the sprites that reach the game through it.
extern TMainForm* MainForm;
