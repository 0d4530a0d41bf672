#include "audio/sound_effects.h"

#include <chrono>
#include <thread>

#include "platform/wave_output.h"

void SoundEffects::PlaySound(const std::string& name, bool wait) {
  if (!gameSound_) return;
  output_.Play(name);
  while (wait && output_.PlayingCopies(name) > 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void SoundEffects::StopSounds(const std::string& what) {
  if (what == "all") output_.StopAll();
  if (what == "police") output_.Stop("police");
  if (what == "button_up") output_.Stop("button_up");
}
