// How fast a replay verifies: a race recorded from a random player through the headless
// harness, then verified as `--verify` and the result server verify it (parse, start the
// game unseen, play every record, compare). Reports race steps per second, the game's
// start included, and the same for the play alone.
//
// Run from the built game folder:
//   cd <build>/game && ../bench/bench_replay_verify_bench
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app/main_form.h"
#include "app/replay_player.h"
#include "platform/game_platform.h"
#include "tests/support/random_race.h"

namespace {

const std::string& RecordedRace() {
  static const std::string bytes = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    GameHarness game;
    return FormatReplay(PlayRandomRace(game, 3141592, 1, 40000).Replay);
  }();
  return bytes;
}

void BM_VerifyReplay(benchmark::State& state) {
  const std::string& bytes = RecordedRace();
  uint32_t steps = 0;
  for (auto _ : state) {
    TRaceOutcome outcome;
    std::string error;
    if (!VerifyReplayBytes(bytes, outcome, error)) state.SkipWithError(error.c_str());
    steps = outcome.Steps;
  }
  state.counters["race_steps"] = steps;
  state.counters["steps_per_second"] = benchmark::Counter(
      static_cast<double>(steps) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_VerifyReplay)->Unit(benchmark::kMillisecond)->UseRealTime();

// The race alone: the game's start, the race's start and its end (which load pictures) are
// left out of the measured part.
void BM_PlayReplayOnly(benchmark::State& state) {
  TReplay replay = ParseReplay(RecordedRace(), kGameVersion).Replay;
  for (auto _ : state) {
    state.PauseTiming();
    auto clock = std::make_unique<TReplayClock>();
    auto input = std::make_unique<TReplayInput>(replay);
    TReplayClock& c = *clock;
    TReplayInput& i = *input;
    TPlatformSet platform = MakeReplayPlatform("bench", false, std::move(clock), std::move(input));
    auto form = std::make_unique<TMainForm>(platform);
    form->SaveReplays = false;
    form->RaceDrawing = false;
    form->SettingsPath.clear();
    form->Start();
    TReplayDriver driver(*form, c, i, replay);
    driver.Start();  // loads the race's pictures
    // Every record before the last frame or press, which ends the race and loads the menu
    // pictures.
    size_t plays = 0;
    for (const TReplayRecord& r : replay.Records) plays += r.Event != TReplayEvent::Input;
    state.ResumeTiming();
    for (size_t n = 0; n + 1 < plays; ++n) driver.PlayNext();
    state.PauseTiming();
    if (!driver.PlayAll()) state.SkipWithError(driver.Error().c_str());
    form.reset();
    state.ResumeTiming();
  }
  state.counters["steps_per_second"] = benchmark::Counter(
      static_cast<double>(replay.LastStep) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayReplayOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
