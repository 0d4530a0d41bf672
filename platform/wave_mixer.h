#pragma once
// What the wave list needs from a mixer: samples ready to play, and channels that play
// one sample each. The wave list decides which channel plays what; the mixer only does
// it. Channel and sample numbers are the mixer's own, counted from 0.
#include "platform/wav_file.h"

class WaveMixer {
 public:
  virtual ~WaveMixer() = default;

  // Prepares a wave for playing at the given rate (0: as recorded; another rate plays
  // it faster or slower, higher or lower). Returns the sample's number.
  virtual int AddSample(const WavData& wave, int frequency) = 0;
  // Stops every channel and forgets every sample and channel.
  virtual void Clear() = 0;

  // A further channel, silent until started.
  virtual int AddChannel() = 0;
  // Starts the sample from its beginning on the channel, cutting off whatever the
  // channel played. pan -100..100, volume 0..100.
  virtual void Start(int channel, int sample, bool looped, int pan, int volume) = 0;
  virtual void Halt(int channel) = 0;
  virtual bool Playing(int channel) const = 0;
};
