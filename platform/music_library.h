#pragma once
// The module player, with the four calls the game makes: load, play, ask for the order
// being played, free.
#include <cstdint>
#include <memory>
#include <string>

class MusicLibrary {
 public:
  virtual ~MusicLibrary() = default;
  // A handle, or 0 when the file is missing or unreadable.
  virtual uint32_t SongLoadFromFile(const std::string& path) = 0;
  virtual void SongPlay(uint32_t handle) = 0;
  // The order index now playing; 0 again once the module has run through.
  virtual int SongGetOrder(uint32_t handle) = 0;
  virtual void SongFree(uint32_t handle) = 0;
};
