// From nothing to the first frame on screen: the real platform (SDL's dummy video driver
// and software renderer), the main window, its start-up sequence and one frame; and one
// frame of a still menu, which runs its logic but has nothing new to draw or show.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "app/main_form.h"
#include "platform/game_platform.h"

namespace {

// The real platform on SDL's dummy drivers with the game started on it, its settings in a
// scratch file removed afterwards.
struct StartedGame {
  explicit StartedGame(benchmark::State& state, const char* settingsName)
      : settings(std::filesystem::temp_directory_path() / settingsName),
        platform(MakePlatform()),
        form(platform) {
    form.SettingsPath = settings.string();
    if (!form.Start()) state.SkipWithError("the game did not start");
  }
  ~StartedGame() { std::filesystem::remove(settings); }

  static TPlatformSet MakePlatform() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    return MakeGamePlatform("Asphalt Feud Rider");
  }

  std::filesystem::path settings;
  TPlatformSet platform;
  TMainForm form;
};

void BM_StartToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    StartedGame game(state, "afr-startup-bench.cfg");
    game.form.DXTimerTimer(1);
    benchmark::DoNotOptimize(game.form.Screen);
  }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// From the start to the first frame actually shown (a present of the display).
void BM_StartToFirstPresentedFrame(benchmark::State& state) {
  for (auto _ : state) {
    StartedGame game(state, "afr-startup-bench.cfg");
    const uint64_t before = game.platform.display->Presents();
    for (int tick = 0; tick < 100 && game.platform.display->Presents() == before; ++tick)
      game.form.DXTimerTimer(1);
    if (game.platform.display->Presents() == before) state.SkipWithError("no frame was shown");
  }
}
BENCHMARK(BM_StartToFirstPresentedFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// One frame of the main menu standing still, on the real platform.
void BM_StillMenuFrame(benchmark::State& state) {
  StartedGame game(state, "afr-still-menu-bench.cfg");
  game.form.SetScreen(ScreenMainMenu);
  for (int i = 0; i < 10; ++i) game.form.DXTimerTimer(1);
  for (auto _ : state) game.form.DXTimerTimer(1);
  state.counters["frames_shown"] = static_cast<double>(game.platform.display->Presents());
}
BENCHMARK(BM_StillMenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
