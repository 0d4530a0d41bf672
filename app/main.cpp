// Program entry: the command line, the platform, the main window, and the message loop
// until the exit confirmation's Yes ends it; or a replay played or verified.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_paths.h"
#include "app/main_form.h"
#include "app/replay_player.h"
#include "app/result_server_address.h"
#include "platform/event_loop.h"
#include "platform/game_platform.h"
#include "platform/large_blocks.h"

int main(int argc, char** argv) {
  UseLargePagesForSdlBlocks();
  const std::string program = ProgramName(argc > 0 ? argv[0] : nullptr);
  const std::vector<std::string> args(argc > 1 ? argv + 1 : argv, argc > 1 ? argv + argc : argv);
  TCommandLine options = ParseCommandLine(args, std::cerr, program);
  if (options.ShowHelp) {
    std::cout << CommandLineHelp(program);
    return options.Valid ? 0 : 2;
  }
  if (options.ShowVersion) {
    std::cout << VersionText();
    return options.Valid ? 0 : 2;
  }
  if (!options.Valid) return 2;
  if (options.Replay) {
    const TGamePaths paths = GamePathsOfThisProgram();
    return RunReplayFile(*options.Replay, options.Verify, paths.GameFolder, paths.SettingsPath);
  }
  const std::string resultServer =
      ChooseResultServer(std::getenv("AFR_RESULT_SERVER"), options.ResultServer, std::cerr);

  const TGamePaths paths = GamePathsOfThisProgram();
  // The splash's pictures are decoded on a thread of their own while SDL's video starts.
  TMainForm::PrefetchStartPictures(paths.GameFolder);
  TPlatformSet platform;
  try {
    platform = MakeGamePlatform("Asphalt Feud Rider");
  } catch (const std::exception& error) {
    ReportStartFailure(error.what());
    return 1;
  }
  TMainForm form(platform);
  form.GameFolder = paths.GameFolder;
  form.SettingsPath = paths.SettingsPath;
  form.ResultServer = resultServer;
  EventLoop loop(*platform.display, *platform.clock, form.DXTimer,
                 {&form.Timer1, &form.Timer_Level, &form.Timer_Nitro, &form.Timer_LevCompl,
                  &form.Timer_police, &form.Timer_GO},
                 form, platform.input.get());
  form.OnTerminate = [&loop] { loop.Terminate(); };
  if (!form.Start()) return 1;
  // For the install check: the start has read and written the settings; stop here.
  if (std::getenv("AFR_QUIT_AFTER_START")) return 0;
  loop.Run();
  // Stopped from outside (a signal), the game still leaves its screen and saves.
  form.Terminate();
  return 0;
}
