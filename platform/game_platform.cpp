#include "platform/game_platform.h"

#include <SDL.h>

#include <cstdio>

#include "platform/display.h"
#include "platform/event_loop.h"
#include "platform/openmpt_music.h"
#include "platform/wave_output.h"

TPlatformSet MakeGamePlatform(const std::string& caption) {
  TPlatformSet set;
  set.display = std::make_unique<Display>(caption);
  set.clock = MakeSystemClock();
  set.random = MakeRandomSource();
  set.input = MakeSdlInput();
  // Without an audio device both come up silent rather than failing.
  set.waves = MakeSdlWaveOutput();
  set.music = MakeOpenMptMusicLibrary();
  set.messages = MakeSdlMessageBoxes(set.display.get());
  set.browser = MakeSdlBrowser();
  set.http = MakeCurlHttpClient(KeepWindowAnswering);
  return set;
}

void ReportStartFailure(const std::string& text) {
  // Without a display there is no message box to show either.
  if (text == NoDisplayError::kMessage) {
    std::fprintf(stderr, "%s\n", text.c_str());
    return;
  }
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Asphalt Feud Riders", text.c_str(), nullptr) != 0)
    std::fprintf(stderr, "Asphalt Feud Riders: %s\n", text.c_str());
}
