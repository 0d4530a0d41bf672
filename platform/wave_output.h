#pragma once
// The wave list: named sound effects with their playback settings, loaded from the
// wave-list file, played and stopped by name.
#include <memory>
#include <string>

class WaveOutput {
 public:
  virtual ~WaveOutput() = default;

  // Reads the wave-list file and every wave it names, replacing the previous items.
  // A missing or broken file or wave throws GameError; the list is then empty.
  virtual void LoadWaveList(const std::string& path) = 0;

  virtual bool Has(const std::string& name) const = 0;

  // Plays the first item of that name. A looped item is stopped, rewound and started
  // looping. Any other item starts a copy from its beginning: on a copy that is not
  // playing if there is one, else on a new copy, or, when the item's limit of copies
  // is reached, on the oldest copy, which is cut off. The copy gets the item's
  // frequency, pan and volume. An unknown name throws GameError(WaveNotFound(...)).
  virtual void Play(const std::string& name) = 0;

  // Stops every copy of every item of that name (an unknown name stops nothing).
  virtual void Stop(const std::string& name) = 0;
  // Stops every copy of every item.
  virtual void StopAll() = 0;

  // How many copies of items of that name are sounding now.
  virtual int PlayingCopies(const std::string& name) const = 0;
  bool IsPlaying(const std::string& name) const { return PlayingCopies(name) > 0; }
};

// The error for a name the wave list loaded from `path` lacks: it names the file to repair.
inline std::string WaveNotFound(const std::string& name, const std::string& path) {
  if (path.empty()) return "Wave '" + name + "' not found: no wave list is loaded";
  return "Wave '" + name + "' not found in the wave list '" + path + "'";
}

// The wave list on SDL_mixer. Without a usable audio device it is silent: the list
// still loads and names are still checked, but playing and stopping do nothing.
std::unique_ptr<WaveOutput> MakeSdlWaveOutput();
