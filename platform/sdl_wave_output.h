#pragma once
// The mixer under the wave list: SDL_mixer channels playing samples converted to the
// device's format at load. One such mixer at a time owns SDL_mixer's channels.
#include <memory>
#include <vector>

#include "platform/audio_device.h"
#include "platform/wave_mixer.h"

class SdlWaveMixer final : public WaveMixer {
 public:
  // With a device that is not open the mixer is silent: samples are accepted and
  // numbered, channels counted, and nothing ever plays.
  explicit SdlWaveMixer(std::shared_ptr<AudioDevice> device);
  ~SdlWaveMixer() override;

  int AddSample(const WavData& wave, int frequency) override;
  void Clear() override;
  int AddChannel() override;
  void Start(int channel, int sample, bool looped, int pan, int volume) override;
  void Halt(int channel) override;
  bool Playing(int channel) const override;

 private:
  class Sample;

  // Whether the device is open (waiting for it if it is still opening), with every channel
  // made in the mixer.
  bool Live() const;

  std::shared_ptr<AudioDevice> device_;
  std::vector<std::unique_ptr<Sample>> samples_;
  std::vector<int> channelPan_;   // the pan each channel was last given
  mutable int madeChannels_ = 0;  // channels allocated and reset in the mixer
};
