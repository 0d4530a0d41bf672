#include "platform/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "platform/output_limiter.h"

namespace {

// The limiter sees the finished mix: music, then every channel added on top.
void LimitMix(void* limiter, Uint8* stream, int bytes) {
  static_cast<OutputLimiter*>(limiter)->Process(reinterpret_cast<int16_t*>(stream),
                                                static_cast<size_t>(bytes) / sizeof(int16_t));
}

}  // namespace

std::shared_ptr<AudioDevice> AudioDevice::Acquire() {
  static std::weak_ptr<AudioDevice> shared;
  std::shared_ptr<AudioDevice> device = shared.lock();
  if (!device) {
    device.reset(new AudioDevice());
    shared = device;
  }
  return device;
}

// Started once every member is in place.
AudioDevice::AudioDevice() {
  opener_ = std::thread([this] { Open(); });
}

void AudioDevice::Open() {
  struct Settle {
    std::atomic<bool>& settled;
    ~Settle() { settled.store(true, std::memory_order_release); }
  } settle{settled_};
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  // No format changes allowed: SDL converts to whatever the hardware wants behind the
  // mixer, so the mixer always runs at our rate with our buffer size.
  if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kChannels, kBufferFrames, nullptr, 0) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  // The channels play under their own level by the limiter's headroom (the music does the
  // same in its player), so that whatever plays at once sums without saturating; the
  // limiter makes the sum up again and keeps its peaks under full scale.
  Mix_MasterVolume(static_cast<int>(
      std::lround(MIX_MAX_VOLUME * std::pow(10.0, -OutputLimiter::kHeadroomDb / 20.0))));
  limiter_ = std::make_unique<OutputLimiter>(kRate, kChannels);
  Mix_SetPostMix(&LimitMix, limiter_.get());
}

bool AudioDevice::IsOpen() const {
  if (opener_.joinable()) opener_.join();
  return open_;
}

std::optional<bool> AudioDevice::OpenYet() const {
  if (opener_.joinable() && !settled_.load(std::memory_order_acquire)) return std::nullopt;
  return IsOpen();
}

AudioDevice::~AudioDevice() {
  if (!IsOpen()) return;
  Mix_SetPostMix(nullptr, nullptr);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
