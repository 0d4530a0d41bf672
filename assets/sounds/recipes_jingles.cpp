// Jingles, pickups and the menu's ticks: short tonal sounds built from notes.
#include <array>
#include <cmath>

#include "recipes.h"

namespace sfx {
namespace {

// Note frequencies (equal temperament, A4 = 440 Hz).
constexpr double kG4 = 392.00, kA4 = 440.00, kC5 = 523.25, kE5 = 659.26, kG5 = 783.99;
constexpr double kC6 = 1046.50, kE6 = 1318.51, kA6 = 1760.00;

// One note: a phase-continuous tone with the given harmonics, a linear attack, an
// exponential decay and a short fade at its end.
Signal Note(double frequency, double seconds, const std::vector<double>& harmonics, double attack,
            double tau) {
  Signal s(Frames(seconds));
  Phase phase;
  for (std::size_t i = 0; i < s.size(); ++i) {
    s[i] = Harmonics(phase.Advance(frequency), harmonics) * AttackDecay(TimeOf(i), attack, tau);
  }
  FadeOut(s, std::min(0.01, seconds / 4));
  return s;
}

void Finish(Signal& s, double peak) {
  FadeIn(s, 0.001);
  FadeOut(s, 0.01);
  ScaleToPeak(s, peak);
}

const std::vector<double> kSquareish = {1.0, 0.0, 0.33, 0.0, 0.2, 0.0, 0.14};
const std::vector<double> kSoft = {1.0, 0.3, 0.1};

}  // namespace

// Extra life: a quick rising arpeggio that lands on a ringing top note.
Signal MakeLive() {
  Signal s;
  const std::array<double, 5> notes = {kC5, kE5, kG5, kC6, kE6};
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const bool last = i + 1 == notes.size();
    MixInto(s, Note(notes[i], last ? 0.45 : 0.14, kSquareish, 0.004, last ? 0.18 : 0.06),
            Frames(0.065 * static_cast<double>(i)));
  }
  // A sparkle an octave above the last note.
  MixInto(s, Note(2 * kE6, 0.3, {1.0}, 0.004, 0.08), Frames(0.065 * 4), 0.25);
  Finish(s, 0.5);
  return s;
}

// Weapon picked up: a small bell struck twice, its partials out of tune with each other
// the way metal rings.
Signal MakeBell() {
  const std::array<double, 6> ratio = {0.5, 1.0, 2.0, 2.76, 4.07, 5.40};
  const std::array<double, 6> amp = {0.15, 1.0, 0.35, 0.45, 0.25, 0.15};
  const std::array<double, 6> tau = {0.8, 0.6, 0.4, 0.28, 0.16, 0.10};
  auto strike = [&](double base) {
    Signal s(Frames(0.9));
    for (std::size_t i = 0; i < s.size(); ++i) {
      const double t = TimeOf(i);
      double v = 0;
      for (std::size_t k = 0; k < ratio.size(); ++k) {
        v += amp[k] * Sine(base * ratio[k] * t) * Decay(t, tau[k]);
      }
      s[i] = v * std::min(1.0, t / 0.0015);
    }
    return s;
  };
  Signal s = strike(1200);
  MixInto(s, strike(1200), Frames(0.12), 0.75);
  Finish(s, 0.5);
  return s;
}

// A pickup: two bright rising blips.
Signal MakeBeep() {
  Signal s = Note(kE6, 0.07, {1.0, 0.15}, 0.003, 0.2);
  MixInto(s, Note(kA6, 0.09, {1.0, 0.15}, 0.003, 0.2), Frames(0.08));
  Finish(s, 0.4);
  return s;
}

// New level: a brassy "ta-ta-ta-taaa" climbing to a held major chord.
Signal MakeViva() {
  std::vector<double> brass;
  for (int k = 1; k <= 12; ++k) brass.push_back(std::pow(1.0 / k, 1.2));
  Signal s;
  const std::array<double, 3> pickup = {kG4, kC5, kE5};
  for (std::size_t i = 0; i < pickup.size(); ++i) {
    MixInto(s, Note(pickup[i], 0.11, brass, 0.012, 0.25), Frames(0.11 * static_cast<double>(i)));
  }
  const std::size_t at = Frames(0.33);
  for (double f : {kC5, kE5, kG5}) {
    Signal held(Frames(0.75));
    Phase phase;
    for (std::size_t i = 0; i < held.size(); ++i) {
      const double t = TimeOf(i);
      const double vibrato = t > 0.2 ? 0.006 * Sine(5.5 * (t - 0.2)) : 0.0;
      held[i] = Harmonics(phase.Advance(f * (1 + vibrato)), brass) * AttackDecay(t, 0.02, 0.9);
    }
    FadeOut(held, 0.2);
    MixInto(s, held, at, f == kG5 ? 1.0 : 0.6);
  }
  Finish(s, 0.55);
  return s;
}

// The exit confirmation opens: two soft notes falling, the game holds its breath.
Signal MakePause() {
  Signal s = Note(kE5, 0.1, kSoft, 0.004, 0.1);
  MixInto(s, Note(kA4, 0.2, kSoft, 0.004, 0.12), Frames(0.09));
  Finish(s, 0.4);
  return s;
}

// The confirmation closes: the same two notes rising again.
Signal MakeAfterPause() {
  Signal s = Note(kA4, 0.1, kSoft, 0.004, 0.1);
  MixInto(s, Note(kE5, 0.2, kSoft, 0.004, 0.12), Frames(0.09));
  Finish(s, 0.4);
  return s;
}

// The pointer comes onto a button: a tiny high tick.
Signal MakeButtonUp() {
  Noise noise(701);
  Biquad click(Biquad::Kind::HighPass, 3000, 0.7);
  Signal s(Frames(0.035));
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = TimeOf(i);
    s[i] = Sine(2400 * t) * AttackDecay(t, 0.0008, 0.006) +
           0.4 * click.Process(noise.Next()) * AttackDecay(t, 0.0003, 0.0015);
  }
  Finish(s, 0.4);
  return s;
}

// A button is clicked: a firm lower "thock".
Signal MakeButtonDown() {
  Noise noise(702);
  Biquad knock(Biquad::Kind::LowPass, 2500, 0.7);
  Phase phase;
  Signal s(Frames(0.09));
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = TimeOf(i);
    s[i] = Sine(phase.Advance(450 + 550 * Decay(t, 0.01))) * AttackDecay(t, 0.001, 0.018) +
           0.6 * knock.Process(noise.Next()) * AttackDecay(t, 0.0005, 0.004);
  }
  Finish(s, 0.45);
  return s;
}

}  // namespace sfx
