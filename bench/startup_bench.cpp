// From nothing to the first frame on screen: the real platform (SDL's dummy video driver
// and software renderer), the main window, its start-up sequence and one frame.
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

}  // namespace

BENCHMARK_MAIN();
