#include "audio/sound_effects.h"

#include <chrono>
#include <thread>

namespace {
constexpr uint32_t kWaitPollMs = 10;
}

SoundEffects::SoundEffects(WaveOutput& waves, const bool& gameSound, SleepFunction sleep)
    : waves_(waves), gameSound_(gameSound), sleep_(std::move(sleep)) {
  if (!sleep_)
    sleep_ = [](uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
}

void SoundEffects::PlaySound(const std::string& name, bool wait) {
  if (!gameSound_) return;
  waves_.Play(name);
  // A looped item never ends by itself, so waiting on one would block for good; the
  // game never waits, and nothing here asks for that either.
  if (wait) {
    while (waves_.IsPlaying(name)) sleep_(kWaitPollMs);
  }
}

void SoundEffects::StopSounds(const std::string& what) {
  if (what == "all") waves_.StopAll();
  if (what == "police") waves_.Stop("police");
  if (what == "button_up") waves_.Stop("button_up");
}
