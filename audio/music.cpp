/*
 * Plays one tracker module at a time through MusicLibrary, keeping its handle in MusicHandle.
 * PlayMusic frees the old module, then loads and starts the track's file below the folder.
 * MusicCheck, called once per frame, watches the module's order and restarts the current track
 * once it wraps back to 0. The flag and the folder are held by reference, so each call sees their
 * current values.
 */
#include "audio/music.h"

namespace {
// The two-argument constructor binds folder_ to this static empty string, which outlives every
// Music and keeps paths relative.
const std::string kWorkingDirectory;
}  // namespace

Music::Music(MusicLibrary& library, const bool& gameMusic)
    : Music(library, gameMusic, kWorkingDirectory) {}

Music::Music(MusicLibrary& library, const bool& gameMusic, const std::string& folder)
    : library_(library), gameMusic_(gameMusic), folder_(folder) {}

std::string Music::TrackPath(const std::string& track) {
  if (track == "1") return "Music/Menu.xm";
  if (track == "2") return "Music/Main.xm";
  if (track == "3") return "Music/GameOver.xm";
  return "";
}

void Music::PlayMusic(const std::string& track) {
  if (!gameMusic_) return;
  // Reset so that a freshly started module sitting at order 0 is not mistaken for one that has
  // wrapped.
  MusicLastOrder = 0;
  if (MusicHandle != 0) library_.SongFree(MusicHandle);
  const std::string file = TrackPath(track);
  MusicHandle = library_.SongLoadFromFile(file.empty() ? file : folder_ + file);
  if (MusicHandle != 0) library_.SongPlay(MusicHandle);
}

void Music::StopMusic() {
  if (MusicHandle != 0) library_.SongFree(MusicHandle);
  MusicHandle = 0;
}

void Music::MusicCheck(const std::string& currentTrack) {
  if (MusicHandle == 0) return;
  // A restart happens only when the current order is 0 and the stored one is not. For the orders
  // 0, 0, 1, 2, 0, only the last 0 restarts the track.
  if (library_.SongGetOrder(MusicHandle) != 0 || MusicLastOrder == 0) {
    // The order is read a second time for the store: the module plays on meanwhile.
    MusicLastOrder = library_.SongGetOrder(MusicHandle);
    return;
  }
  PlayMusic(currentTrack);
}
