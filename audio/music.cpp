#include "audio/music.h"

#include "platform/music_library.h"

namespace {
std::string TrackPath(const std::string& track) {
  if (track == "2") return "Music/Main.xm";
  if (track == "3") return "Music/GameOver.xm";
  return "Music/Menu.xm";
}
}  // namespace

void Music::PlayMusic(const std::string& track) {
  if (!gameMusic_) return;
  MusicLastOrder = 0;
  if (MusicHandle != 0) library_.SongFree(MusicHandle);
  MusicHandle = library_.SongLoadFromFile(TrackPath(track));
  if (MusicHandle != 0) library_.SongPlay(MusicHandle);
}

void Music::StopMusic() {
  if (MusicHandle != 0) library_.SongFree(MusicHandle);
  MusicHandle = 0;
}

void Music::MusicCheck(const std::string& currentTrack) {
  if (MusicHandle == 0) return;
  int order = library_.SongGetOrder(MusicHandle);
  if (order != 0 || MusicLastOrder == 0) {
    MusicLastOrder = library_.SongGetOrder(MusicHandle);
    return;
  }
  PlayMusic(currentTrack);
}
