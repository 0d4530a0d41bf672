#include "audio/music.h"

Music::Music(MusicLibrary& library, const bool& gameMusic)
    : library_(library), gameMusic_(gameMusic) {}

std::string Music::TrackPath(const std::string& track) {
  if (track == "1") return "Music/Menu.xm";
  if (track == "2") return "Music/Main.xm";
  if (track == "3") return "Music/GameOver.xm";
  return "";
}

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
  if (library_.SongGetOrder(MusicHandle) != 0 || MusicLastOrder == 0) {
    // The order is read a second time for the store: the module plays on meanwhile.
    MusicLastOrder = library_.SongGetOrder(MusicHandle);
    return;
  }
  PlayMusic(currentTrack);
}
