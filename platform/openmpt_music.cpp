#include "platform/openmpt_music.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <libopenmpt/libopenmpt.hpp>
#include <ostream>
#include <vector>

#include "platform/file_bytes.h"
#include "platform/output_limiter.h"

namespace {

// The music sits 3 dB under its own full level, leaving room for the engine, the siren
// and an explosion on top of it, and further under by the mix's headroom, which the
// output limiter makes up again.
constexpr std::int32_t kMusicGainMillibel =
    -300 - static_cast<std::int32_t>(OutputLimiter::kHeadroomDb * 100);

// libopenmpt reports what it notices while loading; the game logs nothing.
std::ostream& NoLog() {
  static std::ostream sink(nullptr);
  return sink;
}

}  // namespace

OpenMptMusicLibrary::OpenMptMusicLibrary(std::shared_ptr<AudioDevice> device)
    : device_(std::move(device)) {}

OpenMptMusicLibrary::~OpenMptMusicLibrary() {
  Detach();
}

uint32_t OpenMptMusicLibrary::SongLoadFromFile(const std::string& path) {
  const std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(path);
  if (!bytes || bytes->empty()) return 0;
  try {
    // The module is played from its start only: working out where its sub-songs begin
    // (a run through the whole module) is of no use and costs the start of the game.
    auto song = std::make_unique<openmpt::module>(
        *bytes, NoLog(), std::map<std::string, std::string>{{"load.skip_subsongs_init", "1"}});
    song->set_repeat_count(0);
    song->set_render_param(openmpt::module::RENDER_MASTERGAIN_MILLIBEL, kMusicGainMillibel);
    // At the end the module stops at once (no fade), so the restart follows right away.
    song->ctl_set_text("play.at_end", "stop");
    const uint32_t handle = nextHandle_++;
    if (nextHandle_ == 0) nextHandle_ = 1;
    songs_[handle] = std::move(song);
    return handle;
  } catch (...) {
    return 0;  // not a module libopenmpt can play
  }
}

void OpenMptMusicLibrary::Detach() {
  // Mix_HookMusic swaps the hook under the mixer's lock, so once it returns the audio
  // thread is neither inside Render nor going to enter it with the old module.
  if (device_->OpenYet() == true) Mix_HookMusic(nullptr, nullptr);
  hookPending_ = false;
  playing_ = nullptr;
  playingHandle_ = 0;
  order_.store(0);
}

void OpenMptMusicLibrary::SongPlay(uint32_t handle) {
  const auto found = songs_.find(handle);
  if (found == songs_.end()) return;
  Detach();
  openmpt::module& song = *found->second;
  song.set_position_order_row(0, 0);
  playing_ = &song;
  playingHandle_ = handle;
  hookPending_ = true;
  Attach();
}

void OpenMptMusicLibrary::Attach() {
  // While the device is still opening the module waits; the order, read every frame,
  // brings it to the device as soon as it is open.
  const std::optional<bool> open = device_->OpenYet();
  if (!open) return;
  hookPending_ = false;
  if (*open && playing_) Mix_HookMusic(&OpenMptMusicLibrary::Render, this);
}

int OpenMptMusicLibrary::SongGetOrder(uint32_t handle) {
  if (hookPending_) Attach();
  return handle != 0 && handle == playingHandle_ ? order_.load() : 0;
}

void OpenMptMusicLibrary::SongFree(uint32_t handle) {
  if (handle == 0) return;
  if (handle == playingHandle_) Detach();
  songs_.erase(handle);
}

void OpenMptMusicLibrary::Render(void* self, std::uint8_t* stream, int bytes) {
  auto* library = static_cast<OpenMptMusicLibrary*>(self);
  std::memset(stream, 0, static_cast<std::size_t>(bytes));
  if (library->playing_ == nullptr) return;
  const std::size_t frameBytes = AudioDevice::kChannels * sizeof(std::int16_t);
  const std::size_t frames = static_cast<std::size_t>(bytes) / frameBytes;
  std::size_t rendered = 0;
  try {
    rendered = library->playing_->read_interleaved_stereo(AudioDevice::kRate, frames,
                                                          reinterpret_cast<std::int16_t*>(stream));
    library->order_.store(rendered == 0 ? 0 : library->playing_->get_current_order());
  } catch (...) {
    rendered = 0;
  }
  // A read with no frames: the module has run through (further reads give nothing
  // either) and reports order 0.
  if (rendered == 0) library->order_.store(0);
}

std::unique_ptr<MusicLibrary> MakeOpenMptMusicLibrary() {
  return std::make_unique<OpenMptMusicLibrary>(AudioDevice::Acquire());
}
