#pragma once
// Sound effects by name, gated by the game's Sound flag.
#include <string>

class WaveOutput;

class SoundEffects {
 public:
  SoundEffects(WaveOutput& output, const bool& gameSound) : output_(output), gameSound_(gameSound) {}
  // With sound off nothing is looked up, so an unknown name is then harmless.
  void PlaySound(const std::string& name, bool wait);
  // "all", "police" or "button_up"; not gated by the Sound flag.
  void StopSounds(const std::string& what);

 private:
  WaveOutput& output_;
  const bool& gameSound_;
};
