#pragma once
// Plays a recorded race again on a main window: the clock is set to each record's reading,
// the race's timers, frames, keys and pointer events are dispatched as they were, and the
// race reads the input states it read then. While it plays, the window records the race
// afresh; a replay is whole when that recording is the replay itself.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/input.h"
#include "storage/replay_file.h"

class TMainForm;

// A clock that only moves when the replay sets it, and by the game's own sleeps.
class TReplayClock final : public Clock {
 public:
  uint32_t NowMs() const override { return now; }
  void Sleep(uint32_t ms) override { now += ms; }
  uint32_t now = 0;
};

// The input states of a replay: each read of a step gives the states recorded for it.
class TReplayInput final : public InputDevice {
 public:
  explicit TReplayInput(const TReplay& replay);
  void BeginStep(uint32_t step);
  void Update() override {}
  const TInputStates& States() const override;
  void SetActive(bool) override {}

 private:
  struct TChange {
    uint32_t step;
    int32_t read;
    TInputStates states;
  };
  std::vector<TChange> changes_;
  uint32_t step_ = 0;
  mutable size_t next_ = 0;
  mutable int32_t reads_ = 0;
  mutable TInputStates states_;
};

// What a replayed race came to.
struct TRaceOutcome {
  int32_t Score = 0, Distance = 0, Level = 0, Lives = 0;
  uint32_t Steps = 0;
};
std::string OutcomeJson(const TRaceOutcome& outcome);

class TReplayDriver {
 public:
  // `form` must run on `clock` and `input` (see MakeReplayPlatform) and be started.
  TReplayDriver(TMainForm& form, TReplayClock& clock, TReplayInput& input, const TReplay& replay);

  // Starts the race as the recorded one started.
  void Start();
  // Plays the next record. False when none is left or the replay went wrong.
  bool PlayNext();
  // Plays every record and checks the race; false with Error() when it does not reproduce.
  bool PlayAll();
  // After the last record: the race must have ended there, recorded exactly as the replay.
  bool Finish();

  bool Done() const { return next_ >= replay_.Records.size() || failed_; }
  uint32_t NextTime() const;
  const std::string& Error() const { return error_; }
  // The frames (recorded steps) played so far.
  uint32_t StepsPlayed() const { return stepsPlayed_; }
  TRaceOutcome Outcome() const;
  // Called after every frame with its step (tests compare the race there).
  std::function<void(uint32_t step)> AfterTick;

 private:
  bool Fail(std::string why);

  TMainForm& form_;
  TReplayClock& clock_;
  TReplayInput& input_;
  const TReplay& replay_;
  size_t next_ = 0;
  uint32_t stepsPlayed_ = 0;
  uint32_t runDone_ = 0;  // the frames of the current run of frames already played
  bool failed_ = false;
  std::string error_;
};

// The bytes of a replay file, no more than a replay may have and one byte over (enough to
// refuse it); nothing, with `error` saying why, when it cannot be read.
std::optional<std::string> ReadReplayBytes(const std::string& path, std::string& error);

// The command line's replay modes. Returns the exit status: 0 when the replay is whole
// (`verify` prints its outcome as one line of JSON), 2 when the file is refused or does
// not reproduce its race (with a message on standard error), 1 when the game cannot run.
// `gameFolder` holds Data/ and Music/ (the working directory when empty); in the window
// the sound and music follow the player's settings in `settingsPath`.
int RunReplayFile(const std::string& path, bool verify, const std::string& gameFolder = "",
                  const std::string& settingsPath = "");

// Verifies replay bytes headless, as a result server would. On success fills `outcome`;
// otherwise says why in `error`. The time it takes is bounded by the step limit of a replay.
// One at a time in a process: the race reaches its window through one global.
bool VerifyReplayBytes(std::string_view bytes, TRaceOutcome& outcome, std::string& error,
                       const std::string& gameFolder = "");
