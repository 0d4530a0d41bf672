/*
 * Plays a recorded race again through a main window that runs on the replay's own clock and input.
 * TReplayInput hands the race the recorded input states frame by frame, and TReplayDriver walks
 * the replay's records: it sets the clock and feeds each frame, timer, key, pointer and close
 * event to the form. It then checks that the race, recorded afresh, matches the replay record for
 * record and in its result. VerifyReplayBytes does this unseen and gives the outcome.
 * RunReplayFile either prints that outcome as JSON or shows the race in a window under a viewer
 * paced by the real clock.
 */
#include "app/replay_player.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <optional>

#include "app/main_form.h"
#include "app/replay_viewer.h"
#include "platform/event_loop.h"
#include "platform/game_platform.h"
#include "race/race_recording.h"

// Only Input records are kept, each with its step and, in A, the read within that step from which
// its states hold.
TReplayInput::TReplayInput(const TReplay& replay) {
  for (const TReplayRecord& r : replay.Records)
    if (r.Event == TReplayEvent::Input) changes_.push_back({r.Step, r.A, InputFromBits(r.Bits)});
}

void TReplayInput::BeginStep(uint32_t step) {
  step_ = step;
  reads_ = 0;
}

// Applies every change whose step is already past, or whose step is this one and whose read index
// has been reached, then counts the read. Example: a change at step 5 with read 2 is missed by the
// first two reads of step 5 and seen from the third on.
const TInputStates& TReplayInput::States() const {
  while (next_ < changes_.size() &&
         (changes_[next_].step < step_ ||
          (changes_[next_].step == step_ && changes_[next_].read <= reads_)))
    states_ = changes_[next_++].states;
  ++reads_;
  return states_;
}

// All fields are numbers, so the object is joined from plain text with nothing to escape.
std::string OutcomeJson(const TRaceOutcome& o) {
  return "{\"score\":" + std::to_string(o.Score) + ",\"distance\":" + std::to_string(o.Distance) +
         ",\"level\":" + std::to_string(o.Level) + ",\"lives\":" + std::to_string(o.Lives) +
         ",\"steps\":" + std::to_string(o.Steps) + "}";
}

TReplayDriver::TReplayDriver(TMainForm& form, TReplayClock& clock, TReplayInput& input,
                             const TReplay& replay)
    : form_(form), clock_(clock), input_(input), replay_(replay) {}

bool TReplayDriver::Fail(std::string why) {
  failed_ = true;
  error_ = std::move(why);
  return false;
}

// The clock, pointer, clan and seed are set before the race screen is entered, because entering it
// starts the race from them.
void TReplayDriver::Start() {
  clock_.now = replay_.StartTime;
  form_.MouseX = replay_.PointerX;
  form_.MouseY = replay_.PointerY;
  form_.RaceState.Clan = replay_.Clan;
  form_.NextRaceSeed = replay_.Seed;
  form_.Guarded([&] { form_.SetScreen(ScreenRace); });
}

// The frames of a Tick run are B milliseconds apart: with Time 1000, B 16 and two frames done, the
// next frame comes at 1032. The factor for the event kind leaves every other record at its own
// time.
uint32_t TReplayDriver::NextTime() const {
  if (Done()) return clock_.now;
  const TReplayRecord& r = replay_.Records[next_];
  return r.Time + static_cast<uint32_t>(r.B) * runDone_ * (r.Event == TReplayEvent::Tick);
}

bool TReplayDriver::PlayNext() {
  // The states were read by the frames before them, through TReplayInput.
  while (!Done() && replay_.Records[next_].Event == TReplayEvent::Input) ++next_;
  if (Done()) return false;
  // If the race has stopped recording while records remain, the two have parted ways; the step
  // named is that of the last record consumed.
  if (!form_.Recorder.Recording())
    return Fail("The replay does not match its race: the race ended at step " +
                std::to_string(next_ ? replay_.Records[next_ - 1].Step : 0) +
                ", before the replay did.");
  const TReplayRecord& r = replay_.Records[next_];
  clock_.now = NextTime();
  // A Tick record with Count 3 is played over three calls, at steps Step, Step+1 and Step+2, and
  // is passed only after the third. BeginStep comes before FrameTick so that the frame's reads of
  // the input count from zero. A carries the frame's lag count.
  if (r.Event == TReplayEvent::Tick) {
    // One frame of the run at a time, so that a watched replay keeps its pace.
    const uint32_t step = r.Step + runDone_;
    if (++runDone_ >= r.Count) {
      runDone_ = 0;
      ++next_;
    }
    input_.BeginStep(step);
    ++stepsPlayed_;
    form_.FrameTick(r.A);
    if (AfterTick) AfterTick(step);
    return true;
  }
  ++next_;
  switch (r.Event) {
    case TReplayEvent::Tick:
      break;
    // A picks one of the race's three recorded timers; an index outside them, or a timer that does
    // not fire at the record's time, means the race has taken another course.
    case TReplayEvent::Timer: {
      TTimer* timers[] = {&form_.Timer_Level, &form_.Timer_Nitro, &form_.Timer_police};
      if (r.A < 0 || r.A > 2 || !timers[r.A]->FireIfDue(r.Time))
        return Fail("The replay does not match its race: a timer it names at step " +
                    std::to_string(r.Step) + " is not due.");
      break;
    }
    case TReplayEvent::KeyDown:
      form_.KeyDown(static_cast<uint16_t>(r.A), static_cast<TShiftState>(r.B));
      break;
    case TReplayEvent::KeyUp:
      form_.KeyUp(static_cast<uint16_t>(r.A));
      break;
    case TReplayEvent::Input:
      break;
    case TReplayEvent::PointerMove:
      form_.MouseMove(static_cast<TShiftState>(r.C), r.A, r.B);
      break;
    case TReplayEvent::PointerDown:
      // C carries the button in its low byte and the shift state in the bits above it.
      form_.MouseDown(static_cast<TMouseButton>(r.C & 0xFF), static_cast<TShiftState>(r.C >> 8),
                      r.A, r.B);
      break;
    case TReplayEvent::Close:
      form_.CloseRequested();
      break;
  }
  return true;
}

// Checks run in this order: an earlier failure, a cut replay, a race still running, the course
// taken, and then the result.
bool TReplayDriver::Finish() {
  if (failed_) return false;
  if (replay_.Cut)
    return Fail("The replay was cut short at step " + std::to_string(replay_.LastStep) +
                ", when it reached the limits of a replay: its race cannot be checked to its "
                "end.");
  if (form_.Recorder.Recording())
    return Fail("The replay does not match its race: the race goes on after its last step.");
  // The replayed race has recorded its own replay; comparing its records catches a race that
  // reaches the same score by another path.
  const TReplay* again = form_.LastReplay ? &*form_.LastReplay : nullptr;
  if (!again || again->Records != replay_.Records || again->LastStep != replay_.LastStep)
    return Fail("The replay does not match its race: the race took another course.");
  const TReplayResult& got = again->Result;
  const TReplayResult& want = replay_.Result;
  if (!(got == want))
    return Fail("The replay does not match its race: it was recorded with score " +
                std::to_string(want.Score) + ", distance " + std::to_string(want.Distance) +
                ", level " + std::to_string(want.Level) + ", lives " + std::to_string(want.Lives) +
                "; played again it gives score " + std::to_string(got.Score) + ", distance " +
                std::to_string(got.Distance) + ", level " + std::to_string(got.Level) + ", lives " +
                std::to_string(got.Lives) + ".");
  return true;
}

bool TReplayDriver::PlayAll() {
  while (PlayNext()) {
  }
  return Finish();
}

// Read from the form once play is over; the step count is the replay's own.
TRaceOutcome TReplayDriver::Outcome() const {
  TRaceOutcome o;
  o.Score = form_.Score;
  o.Distance = form_.RaceState.Distance;
  o.Level = form_.Level;
  o.Lives = form_.RaceState.Lives;
  o.Steps = replay_.LastStep;
  return o;
}

// A file that cannot be opened is an error, but an empty one comes back as an empty string for the
// parser to judge.
std::optional<std::string> ReadReplayBytes(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "Can't read the replay " + path + ".";
    return std::nullopt;
  }
  // One byte more than a replay may have is enough to refuse it.
  std::string bytes(kMaxReplayBytes + 1, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

namespace {

constexpr char kCaption[] = "Asphalt Feud Riders";

// A main window on the replay's own clock and input.
struct TReplayGame {
  // The clock and input are kept as plain pointers before they are moved into the platform, so
  // that the driver can set the one and steer the other. SaveReplays off keeps playback from
  // writing replay files.
  TReplayGame(const TReplay& replay, bool window, const std::string& gameFolder) {
    auto c = std::make_unique<TReplayClock>();
    auto i = std::make_unique<TReplayInput>(replay);
    clock = c.get();
    input = i.get();
    platform = MakeReplayPlatform(kCaption, window, std::move(c), std::move(i));
    form = std::make_unique<TMainForm>(platform);
    form->GameFolder = gameFolder;
    form->SaveReplays = false;
    // Unseen, the race neither draws nor shows its frames.
    form->RaceDrawing = window;
  }
  // Declared before form, so the form, which holds references into the platform, is destroyed
  // first.
  TPlatformSet platform;
  TReplayClock* clock;
  TReplayInput* input;
  std::unique_ptr<TMainForm> form;
};

// The window's events while a replay plays: its frames move the replay on under the
// viewer's controls; Escape and the close button end it, Alt+Enter switches the window.
class TWatchSink final : public EventSink {
 public:
  // The viewer runs on the real clock, not the replay's. Stop must be set before the first event
  // arrives, since each handler that leaves calls it.
  TWatchSink(TReplayViewer& viewer, TMainForm& form, Clock& realClock)
      : viewer_(viewer), form_(form), realClock_(realClock) {}
  std::function<void()> Stop;

  void FrameTick(int) override {
    viewer_.Frame(realClock_.NowMs());
    if (viewer_.Left()) Stop();
  }
  void KeyDown(uint16_t key, TShiftState shift) override {
    if (key == vk::Return && (shift & ssAlt))
      form_.Guarded([&] { form_.GameFullScreenClick(); });
    else
      viewer_.KeyDown(key);
    if (viewer_.Left()) Stop();
  }
  void KeyUp(uint16_t key) override { viewer_.KeyUp(key); }
  void MouseMove(TShiftState, int, int) override {}
  void MouseDown(TMouseButton, TShiftState, int, int) override {}
  void CloseRequested() override { Stop(); }
  void ActivationChanged(bool) override {}
  void Resized() override {}
  // With no window of its own for errors, they go to standard error.
  void ShowError(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
  TPadRole PadRole() const override { return TPadRole::Viewer; }

 private:
  TReplayViewer& viewer_;
  TMainForm& form_;
  Clock& realClock_;
};

}  // namespace

// Unseen play: nothing is drawn, and a failure at any stage leaves its reason in error.
bool VerifyReplayBytes(std::string_view bytes, TRaceOutcome& outcome, std::string& error,
                       const std::string& gameFolder) {
  TReplayRead read = ParseReplay(bytes, kGameVersion);
  if (!read.Ok) {
    error = read.Error;
    return false;
  }
  TReplayGame game(read.Replay, false, gameFolder);
  // No settings: nothing of them reaches the race, and nothing is written.
  game.form->SettingsPath.clear();
  if (!game.form->Start()) {
    // The error the failed start showed is taken from the replay platform's recorded message
    // boxes.
    auto* boxes = static_cast<RecordingMessageBoxes*>(game.platform.messages.get());
    error = "The game cannot start" + (boxes->errors.empty() ? "" : ": " + boxes->errors.back());
    return false;
  }
  TReplayDriver driver(*game.form, *game.clock, *game.input, read.Replay);
  driver.Start();
  if (!driver.PlayAll()) {
    error = driver.Error();
    return false;
  }
  outcome = driver.Outcome();
  return true;
}

// Returns 2 when the replay cannot be read, is refused or does not match its race, 1 when the game
// cannot start, and 0 otherwise. In verify mode errors go to standard error and the outcome to
// standard output.
int RunReplayFile(const std::string& path, bool verify, const std::string& gameFolder,
                  const std::string& settingsPath) {
  std::string error;
  auto bytes = ReadReplayBytes(path, error);
  if (!bytes) {
    if (verify)
      std::fprintf(stderr, "%s\n", error.c_str());
    else
      ReportReplayRefusal(error);
    return 2;
  }
  if (verify) {
    TRaceOutcome outcome;
    if (!VerifyReplayBytes(*bytes, outcome, error, gameFolder)) {
      std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
      return 2;
    }
    std::printf("%s\n", OutcomeJson(outcome).c_str());
    return 0;
  }

  TReplayRead read = ParseReplay(*bytes, kGameVersion);
  if (!read.Ok) {
    ReportReplayRefusal(path + ": " + read.Error);
    return 2;
  }
  try {
    TReplayGame game(read.Replay, true, gameFolder);
    // Without a settings file of the player's, none is read or written.
    game.form->SettingsPath = settingsPath;
    if (!game.form->Start()) return 1;
    TReplayDriver driver(*game.form, *game.clock, *game.input, read.Replay);
    driver.Start();
    // The window's frames are paced by the system clock, while the game's own clock stays under
    // the driver's control.
    auto realClock = MakeSystemClock();
    realClock->Update();
    TFrameTimer frames(*realClock);
    frames.SetEnabled(true);
    TReplayViewer viewer(*game.form, driver, realClock->NowMs());
    TWatchSink sink(viewer, *game.form, *realClock);
    // A game controller gives the viewer's keys too.
    auto pad = MakeSdlInput();
    // Events go to the sink, not the form; the form gets its frames and keys only through the
    // viewer and the driver.
    EventLoop loop(*game.platform.display, *realClock, frames, {}, sink, pad.get());
    sink.Stop = [&loop] { loop.Terminate(); };
    loop.Run();
    // Leaving the viewer ends the loop; an error left in the driver means the replay stopped
    // matching its race.
    if (!driver.Error().empty()) {
      ReportReplayRefusal(path + ": " + driver.Error());
      return 2;
    }
  } catch (const std::exception& e) {
    // Any exception from building the game or running the loop is reported as a failure to start.
    ReportStartFailure(e.what());
    return 1;
  }
  return 0;
}
