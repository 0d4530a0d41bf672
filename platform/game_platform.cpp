/*
 * Builds the service sets that the game and its replays run on, and reports why a start or a
 * replay was refused. Both builders make the display first, because the message boxes are given
 * its pointer. The replay builder takes its clock and input from the caller, and when there is no
 * window it uses silent audio and recorded messages instead.
 */
#include "platform/game_platform.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/display.h"
#include "platform/event_loop.h"
#include "platform/null_audio.h"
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
  // A nonzero return means the box could not be shown, so the text goes to standard error instead.
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Asphalt Feud Riders", text.c_str(), nullptr) != 0)
    std::fprintf(stderr, "Asphalt Feud Riders: %s\n", text.c_str());
}

void ReportReplayRefusal(const std::string& text) {
  std::fprintf(stderr, "%s\n", text.c_str());
  // SDL's windowless drivers (tests, headless runs) have no one to click the box away.
  const char* driver = SDL_getenv("SDL_VIDEODRIVER");
  // Standard error has already had the text, so skipping the box here loses nothing.
  if (driver && (SDL_strcmp(driver, "dummy") == 0 || SDL_strcmp(driver, "offscreen") == 0)) return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Asphalt Feud Riders", text.c_str(), nullptr);
}

TPlatformSet MakeReplayPlatform(const std::string& caption, bool window,
                                std::unique_ptr<Clock> clock, std::unique_ptr<InputDevice> input) {
  if (!window) {
    // These are set before the display is constructed, so they are already in place when it is
    // made.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
  }
  TPlatformSet set;
  set.display = std::make_unique<Display>(caption);
  set.clock = std::move(clock);
  // The seed is fixed at 0, so each replay draws the same random sequence.
  set.random = MakeSeededRandomSource(0);
  set.input = std::move(input);
  if (window) {
    set.waves = MakeSdlWaveOutput();
    set.music = MakeOpenMptMusicLibrary();
    set.messages = MakeSdlMessageBoxes(set.display.get());
  } else {
    set.waves = MakeNullWaveOutput();
    set.music = MakeNullMusicLibrary();
    set.messages = std::make_unique<RecordingMessageBoxes>();
  }
  set.browser = std::make_unique<RecordingBrowser>();
  set.http = MakeCurlHttpClient();
  return set;
}
