#pragma once
// The music: one tracker module at a time, chosen by a one-character track, played once
// through and started again by the check after every frame.
#include <cstdint>
#include <string>

#include "platform/music_library.h"

class Music {
 public:
  // gameMusic is the game's own flag, read at every PlayMusic. folder is the game folder
  // the Music/ paths are read below (with its trailing '/'), also read at every PlayMusic;
  // without it they are relative to the working directory.
  Music(MusicLibrary& library, const bool& gameMusic);
  Music(MusicLibrary& library, const bool& gameMusic, const std::string& folder);

  // "1" Music/Menu.xm, "2" Music/Main.xm, "3" Music/GameOver.xm, below the game
  // folder. With music off nothing happens (a module already playing goes
  // on). Otherwise the current module is freed and the track's module loaded and
  // started; a file that cannot be loaded leaves no music, and no error.
  void PlayMusic(const std::string& track);

  // Frees the current module, if any. MusicLastOrder keeps its value.
  void StopMusic();

  // The check after every flip: once the module is back at order 0 after having been
  // past it, it has run through, and currentTrack (the track of the screen now shown)
  // is started from its file.
  void MusicCheck(const std::string& currentTrack);

  // The file of a track, or an empty path for a track the game does not have.
  static std::string TrackPath(const std::string& track);

  uint32_t MusicHandle = 0;    // the loaded module, 0 when none
  int32_t MusicLastOrder = 0;  // the order last read from the playing module

 private:
  MusicLibrary& library_;
  const bool& gameMusic_;
  const std::string& folder_;
};
