#pragma once
// The one audio device, shared by the sound effects and the music: opened by the
// first user, closed when the last one lets go. When there is no audio device, or it
// cannot be opened, IsOpen is false and its users stay silent; nothing is reported.
//
// Opening a device can take a tenth of a second (a sound server that does not answer at
// once, drivers tried one after the other), so it is opened on a thread of its own while
// the game shows its window; IsOpen waits for it, OpenYet does not. Acquire it only once
// the other SDL subsystems the program needs are initialised, and initialise none on
// another thread before IsOpen or OpenYet has answered: SDL's subsystem counts have no
// lock.
#include <atomic>
#include <memory>
#include <optional>
#include <thread>

class OutputLimiter;

class AudioDevice {
 public:
  // The mixer's fixed format: 16-bit stereo at 44100 Hz, and buffers of 1024 frames.
  // The sounds requested on every frame are built on cycles that divide the buffer, so
  // that a copy restarted at any buffer boundary carries on without a seam.
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;
  static constexpr int kBufferFrames = 1024;

  static std::shared_ptr<AudioDevice> Acquire();

  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Whether the device is open, waiting for the opening if it is still under way. Called
  // from the thread that acquired the device only.
  bool IsOpen() const;
  // The same without waiting: nothing while the device is still being opened.
  std::optional<bool> OpenYet() const;

 private:
  AudioDevice();
  void Open();  // on the opener thread

  mutable std::thread opener_;
  std::atomic<bool> settled_{false};        // the opener has finished
  bool open_ = false;                       // read only once the opener was joined
  std::unique_ptr<OutputLimiter> limiter_;  // runs on the audio thread, after the mix
};
