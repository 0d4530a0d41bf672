// Program entry: the platform, the main window, and the message loop until the exit
// confirmation's Yes ends it. The game takes no arguments.
#include "app/main_form.h"
#include "platform/event_loop.h"
#include "platform/game_platform.h"

int main() {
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
  // Stopped from outside (a signal), the game still leaves its screen and saves.
  form.Terminate();
  return 0;
}
