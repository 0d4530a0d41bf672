/*
 * Tuning conversion turns a sample rate or a cycle length into the relative note and finetune the
 * module stores, while Noise and OnePole are small stateful generators that advance one frame per
 * call. The wave helpers work on buffers of doubles: HarmonicWave builds a wave, the fades shape
 * its ends in place, ToPcm scales and quantizes it to 16-bit frames, and MakeSample wraps those
 * frames with their tuning and optional forward loop.
 */
#include "assets/music/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace music {
namespace {

constexpr double kC4Hz = 261.6255653;
// Rate at which a sample plays on C-4 with no relative note or finetune.
constexpr double kC4Rate = 8363.0;

// Rounding the whole part first leaves a remainder in -0.5..0.5, so fine lands in -64..64 units of
// 1/128 semitone; 2.3 semitones gives whole 2 and fine lround(38.4) = 38.
Tuning TuningForSemitones(double semitones) {
  int whole = static_cast<int>(std::lround(semitones));
  int fine = static_cast<int>(std::lround((semitones - whole) * 128.0));
  if (fine > 127) {
    fine -= 128;
    ++whole;
  }
  return {static_cast<std::int8_t>(whole), static_cast<std::int8_t>(fine)};
}

}  // namespace

// Playing at its own rate on C-4 needs a shift of 12·log2(rate / 8363) semitones; 44100 Hz gives
// about 28.78, so relative note 29 and finetune about -28.
Tuning TuningForRate(double sampleRate) { return TuningForSemitones(12.0 * std::log2(sampleRate / kC4Rate)); }

// A wave of P frames per cycle sounds at C-4's 261.63 Hz when played at 261.63·P frames per
// second; with P = 128 that rate is about 33488, giving relative note 24 and finetune 2.
Tuning TuningForPeriod(double framesPerCycle) { return TuningForRate(kC4Hz * framesPerCycle); }

// Xorshift never reaches zero from a nonzero state, and the constructor turns seed 0 into 1, so
// the stream never sticks at zero.
double Noise::Next() {
  // xorshift32: cheap, repeatable and white enough for drums.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // Dividing the 0..2^32-1 state by 2^31 and subtracting 1 maps it onto -1 up to just under 1.
  return static_cast<double>(state_) / 2147483648.0 - 1.0;
}

OnePole::OnePole(double cutoffHz, double rate)
    : coefficient_(1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / rate)) {}

double OnePole::LowPass(double input) {
  // The stored low_ moves that fraction of the way toward each input, so one object filters one
  // continuous stream.
  low_ += coefficient_ * (input - low_);
  return low_;
}

// Calls LowPass internally, so it advances the same low_ state.
double OnePole::HighPass(double input) { return input - LowPass(input); }

std::vector<double> HarmonicWave(int period, int cycles, int maxHarmonic, const HarmonicAmplitude& amplitude,
                                 bool cosinePhase) {
  const int frames = period * cycles;
  std::vector<double> wave(static_cast<std::size_t>(frames), 0.0);
  const double step = 2.0 * std::numbers::pi / period;
  const double phase = cosinePhase ? std::numbers::pi / 2 : 0.0;
  for (int n = 0; n < frames; ++n) {
    double sum = 0.0;
    // Harmonics with 2k ≥ period are skipped, so each partial gets at least two frames per cycle;
    // with period 128 the highest is 63.
    for (int k = 1; k <= maxHarmonic && 2 * k < period; ++k) {
      const double a = amplitude(k, n);
      // The amplitude is asked per frame, so partials may change from cycle to cycle; a zero skips
      // the sine.
      if (a != 0.0) sum += a * std::sin(step * k * (n % period) + phase);
    }
    wave[static_cast<std::size_t>(n)] = sum;
  }
  return wave;
}

std::vector<std::int16_t> ToPcm(const std::vector<double>& wave, double peak) {
  double largest = 0.0;
  for (double v : wave) largest = std::max(largest, std::fabs(v));
  // An empty or all-zero wave gets scale 0 and comes out silent instead of dividing by zero.
  const double scale = largest > 0.0 ? peak * 32767.0 / largest : 0.0;
  std::vector<std::int16_t> pcm(wave.size());
  for (std::size_t i = 0; i < wave.size(); ++i)
    pcm[i] = static_cast<std::int16_t>(std::clamp(std::lround(wave[i] * scale), -32767L, 32767L));
  return pcm;
}

void FadeOutTail(std::vector<double>& wave, int frames) {
  const int size = static_cast<int>(wave.size());
  // The last frame is multiplied by 0 and earlier ones by rising fractions: frames 4 scales the
  // final four by 0.75, 0.5, 0.25, 0 in order; frames ≤ 0 changes nothing.
  frames = std::min(frames, size);
  for (int i = 0; i < frames; ++i)
    wave[static_cast<std::size_t>(size - 1 - i)] *= static_cast<double>(i) / frames;
}

void FadeInHead(std::vector<double>& wave, int frames) {
  frames = std::min(frames, static_cast<int>(wave.size()));
  // The first frame becomes 0 and frame i gets i/frames, mirroring FadeOutTail.
  for (int i = 0; i < frames; ++i) wave[static_cast<std::size_t>(i)] *= static_cast<double>(i) / frames;
}

xm::Sample MakeSample(const char* name, std::vector<std::int16_t> frames, Tuning tuning,
                      std::uint32_t loopStart, std::uint32_t loopLength) {
  xm::Sample sample;
  sample.name = name;
  sample.frames = std::move(frames);
  sample.relativeNote = tuning.relativeNote;
  sample.finetune = tuning.finetune;
  // A zero loopLength leaves the sample unlooped with the default loop fields.
  if (loopLength > 0) {
    sample.loop = xm::LoopType::Forward;
    sample.loopStart = loopStart;
    sample.loopLength = loopLength;
  }
  return sample;
}

}  // namespace music
