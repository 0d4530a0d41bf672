#pragma once
// Building blocks of the sound recipes: seeded noise, filters, phase accumulators,
// envelopes and a few whole-signal operations. Everything works on mono signals of
// doubles in -1..1 at one fixed rate, and everything is deterministic.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sfx {

inline constexpr int kRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

using Signal = std::vector<double>;

// Number of frames in a duration, and the time of a frame.
std::size_t Frames(double seconds);
inline double TimeOf(std::size_t frame) {
  return static_cast<double>(frame) / kRate;
}

// White noise from a fixed seed: the same seed gives the same sound on every build.
class Noise {
 public:
  explicit Noise(std::uint64_t seed);
  double Next();                            // uniform in [-1, 1)
  double Uniform(double low, double high);  // uniform in [low, high)

 private:
  std::uint64_t state_;
};

// Second-order filter after the well-known audio cookbook formulas. Tune may be called
// on every frame (a sweeping filter); the state is kept.
class Biquad {
 public:
  enum class Kind { LowPass, HighPass, BandPass };
  Biquad(Kind kind, double frequency, double q);
  void Tune(double frequency, double q);
  double Process(double x);

 private:
  Kind kind_;
  double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Phase in cycles (0..1), advanced by a frequency that may change every frame, so that
// a gliding tone stays continuous.
class Phase {
 public:
  double Advance(double frequency);  // returns the phase before the step
  double Value() const { return phase_; }

 private:
  double phase_ = 0;
};

double Sine(double phaseCycles);
// Sum of harmonics 1..n of a phase, amplitudes given from the fundamental up.
double Harmonics(double phaseCycles, const std::vector<double>& amplitudes);

// Envelopes of time t in seconds.
double Decay(double t, double tau);                       // exp(-t / tau)
double AttackDecay(double t, double attack, double tau);  // linear rise, then Decay

// Raised-cosine ramps over the first or last part of a signal (no clicks at the ends).
void FadeIn(Signal& signal, double seconds);
void FadeOut(Signal& signal, double seconds);

double Peak(const Signal& signal);
double Rms(const Signal& signal);
// Scales the signal so that its largest magnitude is exactly peak.
void ScaleToPeak(Signal& signal, double peak);
// Adds source * gain into target from frame at on, growing target when needed.
void MixInto(Signal& target, const Signal& source, std::size_t at = 0, double gain = 1.0);
// Removes the mean (a DC offset would click when the sound starts and stops).
void RemoveDc(Signal& signal);

}  // namespace sfx
