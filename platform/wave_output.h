#pragma once
// Sound effects by name: the wave list and the device that plays its items.
#include <memory>
#include <string>

class WaveOutput {
 public:
  virtual ~WaveOutput() = default;
  // Replaces the items with those of a wave-list manifest; a missing or broken manifest
  // raises GameError.
  virtual void LoadWaveList(const std::string& path) = 0;
  virtual bool Has(const std::string& name) const = 0;
  // Plays an item with its stored settings; an unknown name raises "Wave '%s' not found".
  virtual void Play(const std::string& name) = 0;
  virtual void Stop(const std::string& name) = 0;
  virtual void StopAll() = 0;
  // How many copies of an item sound now.
  virtual int PlayingCopies(const std::string& name) const = 0;
};
