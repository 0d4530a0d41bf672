#pragma once
// The module player on libopenmpt, its sound fed into SDL_mixer's music hook.
//
// Each module plays once through (no repeat) and stops; the order it is playing is read
// inside the audio callback and handed to the game's thread through an atomic, so the
// game never touches a module while the callback renders it. After the module's end
// (a read that gives no more frames) the order reads 0 again, which is how the game's
// music check sees that the module has run through.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/audio_device.h"
#include "platform/music_library.h"

namespace openmpt {
class module;
}

class OpenMptMusicLibrary final : public MusicLibrary {
 public:
  // With a device that is not open, modules still load and report their handles, but
  // nothing plays and the order stays 0.
  explicit OpenMptMusicLibrary(std::shared_ptr<AudioDevice> device);
  ~OpenMptMusicLibrary() override;
  OpenMptMusicLibrary(const OpenMptMusicLibrary&) = delete;
  OpenMptMusicLibrary& operator=(const OpenMptMusicLibrary&) = delete;

  uint32_t SongLoadFromFile(const std::string& path) override;
  void SongPlay(uint32_t handle) override;
  int SongGetOrder(uint32_t handle) override;
  void SongFree(uint32_t handle) override;

 private:
  // Runs on the audio thread: renders the playing module into the mixer's buffer.
  static void Render(void* self, std::uint8_t* stream, int bytes);
  // Takes the module away from the audio thread; on return no callback uses it.
  void Detach();
  // Hands the playing module to the device once it is open.
  void Attach();

  std::shared_ptr<AudioDevice> device_;
  std::map<uint32_t, std::unique_ptr<openmpt::module>> songs_;
  uint32_t nextHandle_ = 1;
  uint32_t playingHandle_ = 0;
  openmpt::module* playing_ = nullptr;  // read by the audio thread only while attached
  bool hookPending_ = false;            // playing_ waits for the device to open
  std::atomic<int> order_{0};
};

std::unique_ptr<MusicLibrary> MakeOpenMptMusicLibrary();
