#pragma once
// A mixer whose channels play until the test says they finished, recording every call.
#include <string>
#include <vector>

#include "platform/wave_mixer.h"

namespace audio_test {

class FakeMixer final : public WaveMixer {
 public:
  struct Started {
    int channel, sample;
    bool looped;
    int pan, volume;
  };
  struct Sample {
    std::size_t frames;
    int rate;
    int frequency;
  };

  int AddSample(const WavData& wave, int frequency) override {
    samples.push_back(Sample{wave.Frames(), wave.rate, frequency});
    return static_cast<int>(samples.size()) - 1;
  }
  void Clear() override {
    ++clears;
    samples.clear();
    playing.clear();
  }
  int AddChannel() override {
    playing.push_back(false);
    return static_cast<int>(playing.size()) - 1;
  }
  void Start(int channel, int sample, bool looped, int pan, int volume) override {
    playing.at(static_cast<std::size_t>(channel)) = true;
    starts.push_back({channel, sample, looped, pan, volume});
  }
  void Halt(int channel) override {
    playing.at(static_cast<std::size_t>(channel)) = false;
    halts.push_back(channel);
  }
  bool Playing(int channel) const override { return playing.at(static_cast<std::size_t>(channel)); }

  // The copy on that channel has played to its end.
  void Finish(int channel) { playing.at(static_cast<std::size_t>(channel)) = false; }

  std::vector<Sample> samples;
  std::vector<bool> playing;  // one per channel
  std::vector<Started> starts;
  std::vector<int> halts;
  int clears = 0;
};

}  // namespace audio_test
