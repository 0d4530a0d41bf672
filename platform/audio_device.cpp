#include "platform/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

std::shared_ptr<AudioDevice> AudioDevice::Acquire() {
  static std::weak_ptr<AudioDevice> shared;
  std::shared_ptr<AudioDevice> device = shared.lock();
  if (!device) {
    device.reset(new AudioDevice());
    shared = device;
  }
  return device;
}

AudioDevice::AudioDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  // No format changes allowed: SDL converts to whatever the hardware wants behind the
  // mixer, so the mixer always runs at our rate with our buffer size.
  if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kChannels, kBufferFrames, nullptr, 0) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
}

AudioDevice::~AudioDevice() {
  if (!open_) return;
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
