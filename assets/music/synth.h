#pragma once
// Small synthesis toolkit for the game's instruments: band-limited periodic waves
// built from harmonics (so loops repeat exactly and high notes do not alias), noise,
// one-pole filters, envelopes and the tuning that makes a sample sound at the pitch
// of the note the tracker plays.

#include <cstdint>
#include <functional>
#include <vector>

#include "assets/music/xm_writer.h"

namespace music {

// Rate at which the one-shot (drum) samples are generated.
inline constexpr double kDrumRate = 44100.0;
// Frames per cycle of every pitched wave at its reference note C-4.
inline constexpr int kPeriod = 128;

struct Tuning {
  std::int8_t relativeNote = 0;
  std::int8_t finetune = 0;
};

// Tuning that plays a sample generated at `sampleRate` at its own speed on C-4.
Tuning TuningForRate(double sampleRate);
// Tuning for a wave with `framesPerCycle` frames per cycle, so that it sounds at the
// true pitch of the note it is played on (C-4 = 261.63 Hz).
Tuning TuningForPeriod(double framesPerCycle);

// Deterministic white noise in -1..1, so every build writes the same modules.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
  double Next();

 private:
  std::uint32_t state_;
};

// One-pole low-pass and high-pass filters with the cutoff given in Hz at `rate`.
class OnePole {
 public:
  OnePole(double cutoffHz, double rate);
  double LowPass(double input);
  double HighPass(double input);

 private:
  double coefficient_;
  double low_ = 0.0;
};

// Amplitude of harmonic `harmonic` (1-based) at frame `frame`.
using HarmonicAmplitude = std::function<double(int harmonic, int frame)>;

// A periodic wave of `cycles` cycles of `period` frames each, summed from harmonics
// 1..maxHarmonic with the given amplitudes and cosine (phase 0) or sine partials.
std::vector<double> HarmonicWave(int period, int cycles, int maxHarmonic, const HarmonicAmplitude& amplitude,
                                 bool cosinePhase = false);

// Scales the wave so its largest magnitude becomes `peak` (of full scale) and
// converts it to 16-bit frames.
std::vector<std::int16_t> ToPcm(const std::vector<double>& wave, double peak = 0.9);

// Fades the last `frames` frames linearly to zero, so a one-shot ends without a click.
void FadeOutTail(std::vector<double>& wave, int frames);
// Fades the first `frames` frames in from zero.
void FadeInHead(std::vector<double>& wave, int frames);

// A sample with its tuning applied; loops when loopLength > 0.
xm::Sample MakeSample(const char* name, std::vector<std::int16_t> frames, Tuning tuning,
                      std::uint32_t loopStart = 0, std::uint32_t loopLength = 0);

}  // namespace music
