// The race run headless in a busy scene (traffic, rivals, police, pickups, explosions, a
// firing weapon) with a scripted driver, frame after frame through the real frame loop.
// Reports the cost of one frame (median and 99th percentile) and steps per second, for the
// whole frame and for the race's logic alone.
//
// Run from the built game folder (it sets SDL's dummy drivers itself unless told otherwise):
//   cd <build>/game && ../bench/bench_race_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "race/hazards.h"
#include "race/pickups.h"
#include "race/police.h"
#include "race/road_and_car.h"
#include "race/traffic.h"
#include "race/weapons.h"
#include "tests/support/game_harness.h"

namespace {

constexpr int kWarmUpFrames = 300;

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Keeps the road crowded and the car alive, and plays the driver: full throttle, weaving
// from side to side, firing whenever a volley can go.
class BusyRace {
 public:
  BusyRace() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    game_ = std::make_unique<GameHarness>();
    form().RaceState.Clan = 1;
    form().SetScreen(ScreenRace);
    // Past the intro and the level banner.
    while (form().RaceState.IntroRunning) game_->Frames(1);
    game_->Advance(2100);
    for (int i = 0; i < kWarmUpFrames; ++i) Step(true);
  }

  TMainForm& form() { return *game_->form; }

  struct TFrameCost {
    double wallMs, cpuMs;
  };

  // One frame: the scene and the driver are prepared outside the measured part. Returns
  // what the frame itself took, on the wall clock and in this thread's CPU time (the
  // latter leaves out the time other processes had the processor).
  TFrameCost Step(bool whole) {
    Prepare();
    const double cpuStart = ThreadCpuMs();
    auto start = std::chrono::steady_clock::now();
    if (whole) {
      // The frame loop's tick: move, RaceFrame (draw, HUD), flip, music check.
      game_->FrameAfter(16);
    } else {
      game_->fakes.clock->now += 16;
      form().SpriteEngine.MoveAll(1);
      form().RaceFrame();
    }
    auto end = std::chrono::steady_clock::now();
    return {std::chrono::duration<double, std::milli>(end - start).count(),
            ThreadCpuMs() - cpuStart};
  }

 private:
  template <class T, class... Args>
  void KeepAtLeast(int count, Args... args) {
    for (int n = form().SpriteEngine.CountOf<T>(); n < count; ++n)
      form().SpriteEngine.template Spawn<T>(args...);
  }

  void Prepare() {
    TRaceState& race = form().RaceState;
    ++frame_;
    // An endless level and a car that is never lost for good.
    race.LevelDistance = INT_MAX / 2;
    if (race.Lives < 5) race.Lives = 5;
    if (race.Health < 40) race.Health = 100;
    if (!race.HasGun) {
      race.HasGun = true;
      race.Ammo = 30;
      race.WeaponKind = static_cast<uint8_t>(1 + frame_ % 4);
    }

    KeepAtLeast<TEnemyCityCar>(6);
    KeepAtLeast<TEnemyCar>(2);
    KeepAtLeast<TBoomSprite>(6, 100.0 + frame_ % 500, -100.0 + frame_ % 600);
    KeepAtLeast<TBonusSprite>(1);
    KeepAtLeast<TGunsSprite>(1);
    KeepAtLeast<TMedicSprite>(1);
    KeepAtLeast<TLuja>(1);
    KeepAtLeast<TStolb>(1);
    if (!race.PoliceChase && frame_ % 200 == 0) form().SpriteEngine.Spawn<TCarPolice>();

    TInputStates& input = game_->fakes.input->held;
    input.Up = true;
    input.Left = (frame_ / 60) % 2 == 0;
    input.Right = !input.Left;
    if (frame_ % 8 == 0) game_->Key(vk::Control, ssCtrl);
  }

  std::unique_ptr<GameHarness> game_;
  long frame_ = 0;
};

// The median and 99th percentile of a set of frame costs, in milliseconds.
void Percentiles(benchmark::State& state, const char* prefix, std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  auto at = [&](double q) {
    return samples[std::min(samples.size() - 1, static_cast<size_t>(q * samples.size()))];
  };
  state.counters[std::string(prefix) + "median_ms"] = at(0.5);
  state.counters[std::string(prefix) + "p99_ms"] = at(0.99);
}

void RunRace(benchmark::State& state, bool whole) {
  BusyRace race;
  race.form().RaceDrawing = whole;
  std::vector<double> wall, cpu;
  for (auto _ : state) {
    BusyRace::TFrameCost cost = race.Step(whole);
    wall.push_back(cost.wallMs);
    cpu.push_back(cost.cpuMs);
    state.SetIterationTime(cost.wallMs / 1000.0);
  }
  Percentiles(state, "", wall);
  Percentiles(state, "cpu_", cpu);
  state.counters["steps_per_s"] =
      benchmark::Counter(static_cast<double>(wall.size()), benchmark::Counter::kIsRate);
  state.counters["sprites"] = race.form().SpriteEngine.Count();
}

// Move, collide, draw, HUD, flip: what one tick of the frame timer costs.
void BM_RaceFrameWhole(benchmark::State& state) {
  RunRace(state, true);
}
// Move, collide and the race frame's own work, with no drawing at all.
void BM_RaceLogicOnly(benchmark::State& state) {
  RunRace(state, false);
}

}  // namespace

BENCHMARK(BM_RaceFrameWhole)->Iterations(5000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaceLogicOnly)->Iterations(20000)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
