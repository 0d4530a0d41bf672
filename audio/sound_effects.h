#pragma once
// Sound effects by name, switched on and off by the game's sound flag.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/wave_output.h"

class SoundEffects {
 public:
  using SleepFunction = std::function<void(uint32_t ms)>;

  // gameSound is the game's own flag, read at every request. sleep blocks for the
  // given milliseconds (only a waiting PlaySound uses it); empty means a real sleep.
  SoundEffects(WaveOutput& waves, const bool& gameSound, SleepFunction sleep = {});

  // With sound off nothing happens (not even the lookup, so a missing item is harmless).
  // Otherwise the item is played by the wave list's rules; an unknown name throws
  // GameError("Wave '<name>' not found"). With wait, blocks until the item has stopped
  // sounding, checking every 10 ms (the game itself never waits).
  void PlaySound(const std::string& name, bool wait);

  // "all": every copy of every item; "police": the siren; "button_up": the hover tick.
  // Not gated by the sound flag, so switching sound off never leaves a sound running.
  void StopSounds(const std::string& what);

 private:
  WaveOutput& waves_;
  const bool& gameSound_;
  SleepFunction sleep_;
};
