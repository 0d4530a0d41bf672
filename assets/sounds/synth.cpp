/*
 * Implements the synth building blocks: frame counts, seeded xorshift noise, cookbook biquad
 * filters, a wrapping phase accumulator, harmonic sums, envelopes and whole-signal edits. Recipes
 * use them frame by frame: a Phase or Noise feeds Sine, Harmonics or a Biquad, and an envelope
 * scales the result. MixInto, RemoveDc, the fades and ScaleToPeak then finish the whole signal.
 * Each Noise, Biquad and Phase keeps its own state, so the order of calls on one object decides
 * the output.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace sfx {

std::size_t Frames(double seconds) {
  return static_cast<std::size_t>(std::lround(seconds * kRate));
}

// The seed is mixed so that neighbouring seeds start far apart. A zero state would stay zero
// forever under xorshift, so it is forced to 1.
Noise::Noise(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
  if (state_ == 0) state_ = 1;
}

double Noise::Next() {
  // xorshift64*: small, fast and plenty for sound.
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  // The top 53 bits give an integer in [0, 2^53). Dividing by 2^52 maps it to [0, 2), and
  // subtracting 1 gives [-1, 1).
  const std::uint64_t bits = (state_ * 0x2545F4914F6CDD1Dull) >> 11;  // 53 bits
  return static_cast<double>(bits) / static_cast<double>(1ull << 52) - 1.0;
}

double Noise::Uniform(double low, double high) {
  return low + (Next() + 1.0) * 0.5 * (high - low);
}

Biquad::Biquad(Kind kind, double frequency, double q) : kind_(kind) {
  Tune(frequency, q);
}

void Biquad::Tune(double frequency, double q) {
  // The clamp keeps w within 0..0.9 pi (19845 Hz at 44100), so a sweep tuned past either end still
  // gives valid coefficients.
  const double f = std::clamp(frequency, 10.0, kRate * 0.45);
  const double w = 2 * kPi * f / kRate;
  const double cw = std::cos(w);
  const double alpha = std::sin(w) / (2 * q);
  const double a0 = 1 + alpha;
  switch (kind_) {
    case Kind::LowPass:
      b0_ = (1 - cw) / 2;
      b1_ = 1 - cw;
      b2_ = (1 - cw) / 2;
      break;
    case Kind::HighPass:
      b0_ = (1 + cw) / 2;
      b1_ = -(1 + cw);
      b2_ = (1 + cw) / 2;
      break;
    case Kind::BandPass:
      b0_ = alpha;
      b1_ = 0;
      b2_ = -alpha;
      break;
  }
  // Normalising by a0 lets Process use the recurrence with an implied a0 of 1.
  b0_ /= a0;
  b1_ /= a0;
  b2_ /= a0;
  a1_ = -2 * cw / a0;
  a2_ = (1 - alpha) / a0;
}

double Biquad::Process(double x) {
  // The history survives Tune, so a filter retuned every frame sweeps without a reset.
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

double Phase::Advance(double frequency) {
  const double before = phase_;
  phase_ += frequency / kRate;
  // The phase wraps to [0, 1): 0.995 plus a step of 0.01 gives 0.005.
  phase_ -= std::floor(phase_);
  return before;
}

double Sine(double phaseCycles) {
  return std::sin(2 * kPi * phaseCycles);
}

double Harmonics(double phaseCycles, const std::vector<double>& amplitudes) {
  double sum = 0;
  for (std::size_t k = 0; k < amplitudes.size(); ++k) {
    sum += amplitudes[k] * Sine(phaseCycles * static_cast<double>(k + 1));
  }
  return sum;
}

double Decay(double t, double tau) {
  return t < 0 ? 0 : std::exp(-t / tau);
}

double AttackDecay(double t, double attack, double tau) {
  if (t < 0) return 0;
  // With attack 0.004, t = 0.002 gives 0.5. At t = attack, Decay(0) is 1, so the curve has no
  // step.
  if (t < attack) return t / attack;
  return Decay(t - attack, tau);
}

void FadeIn(Signal& signal, double seconds) {
  const std::size_t n = std::min(Frames(seconds), signal.size());
  for (std::size_t i = 0; i < n; ++i) {
    // The gain is 0 at i = 0 and approaches 1 but never reaches it.
    signal[i] *= 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(n));
  }
}

void FadeOut(Signal& signal, double seconds) {
  const std::size_t n = std::min(Frames(seconds), signal.size());
  // n is capped at the size, so start cannot wrap below zero.
  const std::size_t start = signal.size() - n;
  for (std::size_t i = 0; i < n; ++i) {
    // Reaches exactly 0 on the last frame.
    const double x = static_cast<double>(i + 1) / static_cast<double>(n);
    signal[start + i] *= 0.5 + 0.5 * std::cos(kPi * x);
  }
}

double Peak(const Signal& signal) {
  double peak = 0;
  for (double x : signal) peak = std::max(peak, std::abs(x));
  return peak;
}

double Rms(const Signal& signal) {
  if (signal.empty()) return 0;
  double sum = 0;
  for (double x : signal) sum += x * x;
  return std::sqrt(sum / static_cast<double>(signal.size()));
}

void ScaleToPeak(Signal& signal, double peak) {
  const double current = Peak(signal);
  // A silent signal is left unchanged, which avoids dividing by zero.
  if (current <= 0) return;
  for (double& x : signal) x *= peak / current;
}

void MixInto(Signal& target, const Signal& source, std::size_t at, double gain) {
  if (target.size() < at + source.size()) target.resize(at + source.size(), 0.0);
  for (std::size_t i = 0; i < source.size(); ++i) target[at + i] += gain * source[i];
}

void RemoveDc(Signal& signal) {
  if (signal.empty()) return;
  double mean = 0;
  for (double x : signal) mean += x;
  mean /= static_cast<double>(signal.size());
  for (double& x : signal) x -= mean;
}

}  // namespace sfx
