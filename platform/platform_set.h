#pragma once
// The services the main window is built on: the real ones for the game, fakes in tests.
#include <memory>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/music_library.h"
#include "platform/random.h"
#include "platform/services.h"
#include "platform/wave_output.h"

struct TPlatformSet {
  std::unique_ptr<Display> display;
  std::unique_ptr<Clock> clock;
  std::unique_ptr<RandomSource> random;
  std::unique_ptr<InputDevice> input;
  std::unique_ptr<WaveOutput> waves;
  std::unique_ptr<MusicLibrary> music;
  std::unique_ptr<MessageBoxes> messages;
  std::unique_ptr<Browser> browser;
  std::unique_ptr<HttpClient> http;
};
