#pragma once
// The three music modules: one at a time, gated by the game's Music flag, restarted with
// the current screen's track once the playing module has run through.
#include <cstdint>
#include <string>

class MusicLibrary;

class Music {
 public:
  Music(MusicLibrary& library, const bool& gameMusic) : library_(library), gameMusic_(gameMusic) {}
  // "1" menu, "2" race, "3" game over.
  void PlayMusic(const std::string& track);
  void StopMusic();
  // After every flip: a module back at order 0 after having left it is started again with
  // `currentTrack`.
  void MusicCheck(const std::string& currentTrack);

  uint32_t MusicHandle = 0;
  int32_t MusicLastOrder = 0;

 private:
  MusicLibrary& library_;
  const bool& gameMusic_;
};
