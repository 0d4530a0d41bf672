// Program entry: the platform, the main window, and the message loop until the exit
// confirmation's Yes ends it. Started with `--replay FILE [--verify]` it plays a replay.
#include <cstdio>

#include "app/main_form.h"
#include "app/replay_options.h"
#include "app/replay_player.h"
#include "platform/event_loop.h"
#include "platform/game_platform.h"

int main(int argc, char** argv) {
  std::string optionError;
  if (auto replay = ParseReplayOptions(argc, argv, optionError))
    return RunReplayFile(replay->File, replay->Verify);
  if (!optionError.empty()) {
    std::fprintf(stderr, "AsphaltFeudRiders: %s\n", optionError.c_str());
    return 2;
  }
  TPlatformSet platform;
  try {
    platform = MakeGamePlatform("Asphalt Feud Rider");
  } catch (const std::exception& error) {
    ReportStartFailure(error.what());
    return 1;
  }
  TMainForm form(platform);
  EventLoop loop(*platform.display, *platform.clock, form.DXTimer,
                 {&form.Timer1, &form.Timer_Level, &form.Timer_Nitro, &form.Timer_LevCompl,
                  &form.Timer_police, &form.Timer_GO},
                 form);
  form.OnTerminate = [&loop] { loop.Terminate(); };
  if (!form.Start()) return 1;
  loop.Run();
  return 0;
}
