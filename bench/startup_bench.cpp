// From nothing to the first frame on screen: the real platform (SDL's dummy video driver
// and software renderer), the main window, its start-up sequence and one frame; and one
// frame of a still menu, which runs its logic but has nothing new to draw or show.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "app/main_form.h"
#include "platform/game_platform.h"

namespace {

void BM_StartToFirstFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto settings = std::filesystem::temp_directory_path() / "afr-startup-bench.cfg";
  for (auto _ : state) {
    TPlatformSet platform = MakeGamePlatform("Asphalt Feud Rider");
    TMainForm form(platform);
    form.SettingsPath = settings.string();
    if (!form.Start()) state.SkipWithError("the game did not start");
    form.DXTimerTimer(1);
    benchmark::DoNotOptimize(form.Screen);
  }
  std::filesystem::remove(settings);
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// From the start to the first frame actually shown (a present of the display).
void BM_StartToFirstPresentedFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto settings = std::filesystem::temp_directory_path() / "afr-startup-bench.cfg";
  for (auto _ : state) {
    TPlatformSet platform = MakeGamePlatform("Asphalt Feud Rider");
    TMainForm form(platform);
    form.SettingsPath = settings.string();
    if (!form.Start()) state.SkipWithError("the game did not start");
    const uint64_t before = platform.display->Presents();
    for (int tick = 0; tick < 100 && platform.display->Presents() == before; ++tick)
      form.DXTimerTimer(1);
    if (platform.display->Presents() == before) state.SkipWithError("no frame was shown");
  }
  std::filesystem::remove(settings);
}
BENCHMARK(BM_StartToFirstPresentedFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// One frame of the main menu standing still, on the real platform.
void BM_StillMenuFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  auto settings = std::filesystem::temp_directory_path() / "afr-still-menu-bench.cfg";
  {
    TPlatformSet platform = MakeGamePlatform("Asphalt Feud Rider");
    TMainForm form(platform);
    form.SettingsPath = settings.string();
    if (!form.Start()) state.SkipWithError("the game did not start");
    form.SetScreen(ScreenMainMenu);
    for (int i = 0; i < 10; ++i) form.DXTimerTimer(1);
    for (auto _ : state) form.DXTimerTimer(1);
    state.counters["frames_shown"] = static_cast<double>(platform.display->Presents());
  }
  std::filesystem::remove(settings);
}
BENCHMARK(BM_StillMenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
