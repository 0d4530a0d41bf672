#include "platform/sdl_wave_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

#include "platform/game_error.h"
#include "platform/wave_list_output.h"

// A wave converted to the device's format, and the mixer chunk that points at it, made
// when it first plays (the device may still be opening while the waves load).
class SdlWaveMixer::Sample {
 public:
  explicit Sample(std::vector<Uint8> pcm) : pcm_(std::move(pcm)) {}
  ~Sample() {
    if (chunk_) Mix_FreeChunk(chunk_);  // halts the channels playing it; pcm_ is ours
  }
  Sample(const Sample&) = delete;
  Sample& operator=(const Sample&) = delete;

  // Only while the device is open; nullptr if the mixer refuses it.
  Mix_Chunk* Chunk() {
    if (!chunk_) chunk_ = Mix_QuickLoad_RAW(pcm_.data(), static_cast<Uint32>(pcm_.size()));
    return chunk_;
  }

 private:
  std::vector<Uint8> pcm_;
  Mix_Chunk* chunk_ = nullptr;
};

SdlWaveMixer::SdlWaveMixer(std::shared_ptr<AudioDevice> device) : device_(std::move(device)) {}

SdlWaveMixer::~SdlWaveMixer() {
  Clear();
}

int SdlWaveMixer::AddSample(const WavData& wave, int frequency) {
  if (device_->OpenYet() == false) {
    samples_.push_back(nullptr);
    return static_cast<int>(samples_.size()) - 1;
  }
  // Another playback rate is a resampling at load: the wave is told it was recorded at
  // that rate and converted to the device's, so it plays faster or slower.
  const int sourceRate = frequency > 0 ? frequency : wave.rate;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(wave.channels), sourceRate,
                        AUDIO_S16SYS, AudioDevice::kChannels, AudioDevice::kRate) < 0) {
    throw GameError(std::string("Can't convert a wave: ") + SDL_GetError());
  }
  const std::size_t bytes = wave.samples.size() * sizeof(std::int16_t);
  std::vector<Uint8> pcm(bytes * static_cast<std::size_t>(cvt.len_mult) + 16);
  if (bytes > 0) std::memcpy(pcm.data(), wave.samples.data(), bytes);
  cvt.buf = pcm.data();
  cvt.len = static_cast<int>(bytes);
  std::size_t converted = bytes;
  if (cvt.needed && bytes > 0) {
    if (SDL_ConvertAudio(&cvt) != 0)
      throw GameError(std::string("Can't convert a wave: ") + SDL_GetError());
    converted = static_cast<std::size_t>(cvt.len_cvt);
  }
  pcm.resize(converted);
  samples_.push_back(std::make_unique<Sample>(std::move(pcm)));
  return static_cast<int>(samples_.size()) - 1;
}

bool SdlWaveMixer::Live() const {
  if (!device_->IsOpen()) return false;
  // Channels added while the device was still opening are made now.
  for (; madeChannels_ < static_cast<int>(channelPan_.size()); ++madeChannels_) {
    const int channel = madeChannels_;
    if (Mix_AllocateChannels(-1) <= channel) Mix_AllocateChannels(channel + 1);
    // A channel used before the list was reloaded may still carry its old settings.
    Mix_UnregisterAllEffects(channel);
    Mix_Volume(channel, MIX_MAX_VOLUME);
  }
  return true;
}

void SdlWaveMixer::Clear() {
  // Nothing plays before the device has opened: only an open one has channels to halt.
  if (device_->OpenYet() == true) {
    for (int channel = 0; channel < madeChannels_; ++channel) Mix_HaltChannel(channel);
  }
  samples_.clear();
  channelPan_.clear();
  madeChannels_ = 0;
}

int SdlWaveMixer::AddChannel() {
  const int channel = static_cast<int>(channelPan_.size());
  channelPan_.push_back(0);
  if (device_->OpenYet() == true) Live();
  return channel;
}

void SdlWaveMixer::Start(int channel, int sample, bool looped, int pan, int volume) {
  if (!Live() || samples_.at(static_cast<std::size_t>(sample)) == nullptr) return;
  Mix_Chunk* chunk = samples_[static_cast<std::size_t>(sample)]->Chunk();
  if (!chunk) return;
  int& current = channelPan_.at(static_cast<std::size_t>(channel));
  if (pan != current) {
    const int left = pan > 0 ? 255 * (100 - pan) / 100 : 255;
    const int right = pan < 0 ? 255 * (100 + pan) / 100 : 255;
    Mix_SetPanning(channel, static_cast<Uint8>(left), static_cast<Uint8>(right));
    current = pan;
  }
  Mix_Volume(channel, volume * MIX_MAX_VOLUME / 100);
  Mix_PlayChannel(channel, chunk, looped ? -1 : 0);
}

void SdlWaveMixer::Halt(int channel) {
  if (Live()) Mix_HaltChannel(channel);
}

bool SdlWaveMixer::Playing(int channel) const {
  return Live() && Mix_Playing(channel) != 0;
}

std::unique_ptr<WaveOutput> MakeSdlWaveOutput() {
  return std::make_unique<WaveListOutput>(std::make_unique<SdlWaveMixer>(AudioDevice::Acquire()));
}
