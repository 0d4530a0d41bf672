// Watching a replay inside the running game: from the high-score table's play marks and
// from the game-over screen's Tab.
#include "app/replay_watch.h"

#include <exception>

#include "app/main_form.h"
#include "platform/random.h"
#include "platform/services.h"

namespace {

// The guest's errors are the game's: they go to the host's boxes.
class THostMessages final : public MessageBoxes {
 public:
  explicit THostMessages(TMainForm& host) : host_(host) {}
  void ShowError(const std::string& text) override { host_.ShowError(text); }
  void ShowInformation(const std::string& title, const std::string& text) override {
    host_.Platform.messages->ShowInformation(title, text);
  }

 private:
  TMainForm& host_;
};

// The host's plain timers: held while the replay plays, so that its screen goes on later
// exactly where it stood. The frame timer runs on: it drives the viewer.
std::array<TTimer*, 6> HostTimers(TMainForm& form) {
  return {&form.Timer1,         &form.Timer_Level,  &form.Timer_Nitro,
          &form.Timer_LevCompl, &form.Timer_police, &form.Timer_GO};
}

}  // namespace

TReplayWatch::TReplayWatch(TMainForm& host, const TReplay& replay)
    : host_(host), replay_(replay), cursor_(host.DXDraw.Cursor()), caption_(host.DXDraw.Caption()) {
  auto clock = std::make_unique<TReplayClock>();
  auto input = std::make_unique<TReplayInput>(replay_);
  clock_ = clock.get();
  input_ = input.get();
  platform_.clock = std::move(clock);
  platform_.input = std::move(input);
  platform_.random = MakeSeededRandomSource(0);
  platform_.messages = std::make_unique<THostMessages>(host);
  platform_.browser = std::make_unique<RecordingBrowser>();
  try {
    guest_ = std::make_unique<TMainForm>(platform_, host.Platform);
    guest_->GameFolder = host.GameFolder;
    // No settings file: the guest reads and writes none, and keeps no replay files.
    guest_->SettingsPath.clear();
    guest_->SaveReplays = false;
    // The guest starts as a replay being verified starts, so its race is the same one.
    guest_->FormCreate();
    guest_->StopMusic();
    guest_->GameMusic = host.GameMusic;
    guest_->GameSound = host.GameSound;
    driver_ = std::make_unique<TReplayDriver>(*guest_, *clock_, *input_, replay_);
    driver_->Start();
    viewer_ = std::make_unique<TReplayViewer>(*guest_, *driver_, host.GameClock.NowMs());
  } catch (...) {
    guest_.reset();
    MainForm = &host_;
    throw;
  }
}

TReplayWatch::~TReplayWatch() {
  guest_->StopSounds("all");
  guest_->StopMusic();
  viewer_.reset();
  driver_.reset();
  guest_.reset();
  // The sprites reach the game through this global: it is the host's again.
  MainForm = &host_;
  host_.DXDraw.SetCursor(cursor_);
  host_.DXDraw.SetCaption(caption_);
}

bool TMainForm::WatchReplay(const TReplay& replay) {
  if (watch_ || Guest) return false;
  StopMusic();
  for (TTimer* timer : HostTimers(*this)) timer->Hold(GameClock.NowMs());
  try {
    watch_ = std::make_unique<TReplayWatch>(*this, replay);
  } catch (const std::exception& error) {
    for (TTimer* timer : HostTimers(*this)) timer->Resume(GameClock.NowMs());
    PlayMusic(ScreenTrack());
    ShowError(error.what());
    return false;
  }
  return true;
}

bool TMainForm::WatchReplayFile(const std::string& path) {
  std::string error;
  auto bytes = ReadReplayBytes(path, error);
  if (!bytes) {
    ShowError(error);
    return false;
  }
  TReplayRead read = ParseReplay(*bytes, kGameVersion);
  if (!read.Ok) {
    ShowError(path + ": " + read.Error);
    return false;
  }
  return WatchReplay(read.Replay);
}

void TMainForm::EndWatching() {
  if (!watch_) return;
  // A replay that went wrong says so; one left early is simply left.
  std::string error = watch_->Driver().Error();
  watch_.reset();
  for (TTimer* timer : HostTimers(*this)) timer->Resume(GameClock.NowMs());
  PlayMusic(ScreenTrack());
  if (!error.empty()) ShowError(error);
}
