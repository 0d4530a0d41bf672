#pragma once
// The wave list's rules (items by name, copies, limits, looping) over any mixer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/wave_list_file.h"
#include "platform/wave_mixer.h"
#include "platform/wave_output.h"

class WaveListOutput : public WaveOutput {
 public:
  explicit WaveListOutput(std::unique_ptr<WaveMixer> mixer);
  ~WaveListOutput() override;

  void LoadWaveList(const std::string& path) override;
  bool Has(const std::string& name) const override;
  void Play(const std::string& name) override;
  void Stop(const std::string& name) override;
  void StopAll() override;
  int PlayingCopies(const std::string& name) const override;

 private:
  struct Copy {
    int channel;
    std::uint64_t started;  // order of the latest start, to find the oldest copy
  };
  struct Item {
    WaveItemSettings settings;
    int sample;
    std::vector<Copy> copies;
  };

  Item* Find(const std::string& name);
  // The copy the next start of a non-looped item goes to.
  Copy& CopyToStart(Item& item);

  std::unique_ptr<WaveMixer> mixer_;
  std::vector<Item> items_;
  std::string path_;  // the wave list loaded last, named in errors
  std::uint64_t starts_ = 0;
};
