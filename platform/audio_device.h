#pragma once
// The one audio device, shared by the sound effects and the music: opened by the
// first user, closed when the last one lets go. When there is no audio device, or it
// cannot be opened, IsOpen is false and its users stay silent; nothing is reported.
#include <memory>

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

  bool IsOpen() const { return open_; }

 private:
  AudioDevice();
  bool open_ = false;
  std::unique_ptr<OutputLimiter> limiter_;  // runs on the audio thread, after the mix
};
