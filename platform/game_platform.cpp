#include "platform/game_platform.h"

#include <SDL.h>

#include <cstdio>

namespace {

// Silence until the mixer-backed outputs are wired in.
class SilentWaves final : public WaveOutput {
 public:
  void LoadWaveList(const std::string&) override {}
  bool Has(const std::string&) const override { return true; }
  void Play(const std::string&) override {}
  void Stop(const std::string&) override {}
  void StopAll() override {}
  int PlayingCopies(const std::string&) const override { return 0; }
};

class SilentMusic final : public MusicLibrary {
 public:
  uint32_t SongLoadFromFile(const std::string&) override { return 0; }
  void SongPlay(uint32_t) override {}
  int SongGetOrder(uint32_t) override { return 0; }
  void SongFree(uint32_t) override {}
};

}  // namespace

TPlatformSet MakeGamePlatform(const std::string& caption) {
  TPlatformSet set;
  set.display = std::make_unique<Display>(caption);
  set.clock = MakeSystemClock();
  set.random = MakeRandomSource();
  set.input = MakeSdlInput();
  set.waves = std::make_unique<SilentWaves>();
  set.music = std::make_unique<SilentMusic>();
  set.messages = MakeSdlMessageBoxes(set.display.get());
  set.browser = MakeSdlBrowser();
  set.http = MakeCurlHttpClient();
  return set;
}

void ReportStartFailure(const std::string& text) {
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Asphalt Feud Riders", text.c_str(), nullptr) != 0)
    std::fprintf(stderr, "Asphalt Feud Riders: %s\n", text.c_str());
}
