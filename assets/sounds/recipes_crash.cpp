// Crashes, shots and splashes: filtered noise for the body of each sound, decaying
// tones for its weight, each with its own seed.
#include <array>
#include <cmath>

#include "recipes.h"

namespace sfx {
namespace {

// A signal of the given length whose frames come from fn(t), t in seconds.
template <typename Fn>
Signal Render(double seconds, Fn fn) {
  Signal s(Frames(seconds));
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = fn(TimeOf(i));
  return s;
}

// Common finish: no DC, soft edges, the loudness the mix wants.
void Finish(Signal& s, double fadeIn, double fadeOut, double peak) {
  RemoveDc(s);
  FadeIn(s, fadeIn);
  FadeOut(s, fadeOut);
  ScaleToPeak(s, peak);
}

}  // namespace

// Explosion: a bright blast whose filter closes quickly, a long low rumble, a falling
// thump for the punch and a scatter of crackles from flying debris.
Signal MakeBoom() {
  Noise noise(101);
  Biquad blast(Biquad::Kind::LowPass, 6000, 0.7);
  Biquad rumble(Biquad::Kind::LowPass, 110, 0.9);
  Phase thump;
  Signal s = Render(1.5, [&](double t) {
    blast.Tune(280 + 5700 * Decay(t, 0.16), 0.7);
    const double b = blast.Process(noise.Next()) * AttackDecay(t, 0.003, 0.30);
    const double r = rumble.Process(noise.Next()) * AttackDecay(t, 0.03, 0.50) * 4.0;
    const double th = Sine(thump.Advance(32 + 48 * Decay(t, 0.10))) * AttackDecay(t, 0.004, 0.20);
    return 0.75 * b + 0.9 * r + 0.9 * th;
  });
  Noise debris(102);
  Biquad crackleTone(Biquad::Kind::BandPass, 2500, 1.2);
  for (int k = 0; k < 36; ++k) {
    const double at = debris.Uniform(0.03, 0.75);
    const double strength = 0.35 * Decay(at, 0.25);
    crackleTone.Tune(debris.Uniform(1200, 4200), 1.5);
    Signal crackle = Render(0.012, [&](double t) {
      return crackleTone.Process(debris.Next()) * AttackDecay(t, 0.0005, 0.002);
    });
    MixInto(s, crackle, Frames(at), strength * 3.0);
  }
  s.resize(Frames(1.5));
  Finish(s, 0.002, 0.3, 0.9);
  return s;
}

// A crash the car survives: a crunch of bent metal (a short noise hit, a second one as
// the panel folds), a clang of inharmonic partials and a dull thud.
Signal MakeBoomStena() {
  Noise noise(201);
  Noise phases(202);
  Biquad crunch(Biquad::Kind::BandPass, 1700, 0.8);
  Biquad thudNoise(Biquad::Kind::LowPass, 200, 0.8);
  const std::array<double, 6> freq = {318, 741, 1187, 1733, 2467, 3310};
  const std::array<double, 6> tau = {0.16, 0.12, 0.09, 0.07, 0.05, 0.04};
  const std::array<double, 6> amp = {0.5, 0.6, 0.5, 0.4, 0.3, 0.2};
  std::array<double, 6> phase{};
  for (double& p : phase) p = phases.Uniform(0, 1);
  Phase thump;
  Signal s = Render(0.6, [&](double t) {
    const double hits = AttackDecay(t, 0.001, 0.05) + 0.7 * AttackDecay(t - 0.045, 0.001, 0.04);
    const double c = crunch.Process(noise.Next()) * hits * 2.0;
    double metal = 0;
    for (std::size_t k = 0; k < freq.size(); ++k) {
      metal += amp[k] * Sine(freq[k] * t + phase[k]) * Decay(t, tau[k]);
    }
    metal *= std::min(1.0, t / 0.001);
    const double th = Sine(thump.Advance(55 + 90 * Decay(t, 0.03))) * AttackDecay(t, 0.002, 0.07);
    const double low = thudNoise.Process(noise.Next()) * AttackDecay(t, 0.002, 0.10) * 4.0;
    return 0.9 * c + 0.3 * metal + 0.8 * th + 0.5 * low;
  });
  Finish(s, 0.001, 0.12, 0.8);
  return s;
}

// The car is lost: a sad brass fall of four notes, the last one long with a wobble,
// each note opening and closing its filter like a muted horn.
Signal MakeDead() {
  struct NoteSpan {
    double frequency, start, length;
  };
  const std::array<NoteSpan, 4> notes = {
      {{233.08, 0.00, 0.22}, {220.00, 0.25, 0.22}, {207.65, 0.50, 0.22}, {196.00, 0.75, 0.75}}};
  std::vector<double> saw;
  for (int k = 1; k <= 16; ++k) saw.push_back(1.0 / k);
  Phase phase;
  Biquad mute(Biquad::Kind::LowPass, 500, 2.5);
  double frequency = notes[0].frequency;
  const double glide = 1 - std::exp(-1.0 / (0.008 * kRate));
  Signal s = Render(1.55, [&](double t) {
    double env = 0, wah = 0, target = frequency, vibrato = 0;
    for (const NoteSpan& n : notes) {
      const double local = t - n.start;
      if (local < 0 || local > n.length) continue;
      target = n.frequency;
      const double rise = std::min(1.0, local / 0.025);
      const double fall = std::min(1.0, (n.length - local) / 0.06);
      env = rise * fall;
      if (n.length < 0.5) {
        // "Wah": the mute opens and closes once over the note.
        wah = std::sin(kPi * local / n.length);
      } else {
        // The long last note wobbles: pitch and mute together, sagging at the end.
        const double wobble = local > 0.12 ? Sine(5.5 * (local - 0.12)) : 0.0;
        vibrato = 0.025 * wobble;
        wah = std::min(1.0, local / 0.08) * (0.65 + 0.35 * wobble);
        target *= 1.0 - 0.04 * std::max(0.0, (local - 0.4) / 0.35);
      }
    }
    frequency += (target - frequency) * glide;
    mute.Tune(300 + 1700 * wah * env, 2.5);
    return mute.Process(Harmonics(phase.Advance(frequency * (1 + vibrato)), saw) * env);
  });
  Finish(s, 0.003, 0.05, 0.6);
  return s;
}

// A gunshot: a sharp crack, a short body, a low punch and a quick room tail.
Signal MakeShoot() {
  Noise noise(301);
  Biquad crackFilter(Biquad::Kind::HighPass, 1200, 0.7);
  Biquad bodyFilter(Biquad::Kind::LowPass, 1000, 0.8);
  Biquad tailFilter(Biquad::Kind::LowPass, 600, 0.7);
  Phase thump;
  Signal s = Render(0.4, [&](double t) {
    const double crack = crackFilter.Process(noise.Next()) * AttackDecay(t, 0.0005, 0.010);
    const double body = bodyFilter.Process(noise.Next()) * AttackDecay(t, 0.001, 0.045) * 2.0;
    const double punch =
        Sine(thump.Advance(45 + 110 * Decay(t, 0.02))) * AttackDecay(t, 0.001, 0.05);
    const double tail = tailFilter.Process(noise.Next()) * AttackDecay(t - 0.02, 0.02, 0.10) * 1.5;
    return 1.0 * crack + 0.8 * body + 0.9 * punch + 0.35 * tail;
  });
  Finish(s, 0.0005, 0.08, 0.85);
  return s;
}

// A puddle: a wet splash that falls from hiss to slosh, a swoosh of spray and a few
// rising bubble blips as the water settles.
Signal MakeLuja() {
  Noise noise(401);
  Biquad splash(Biquad::Kind::BandPass, 3500, 0.9);
  Biquad swoosh(Biquad::Kind::LowPass, 700, 0.7);
  Biquad soften(Biquad::Kind::LowPass, 7000, 0.7);
  Signal s = Render(0.7, [&](double t) {
    splash.Tune(1100 + 2600 * Decay(t, 0.08), 0.9);
    const double a =
        soften.Process(splash.Process(noise.Next())) * AttackDecay(t, 0.008, 0.10) * 2.0;
    const double b = swoosh.Process(noise.Next()) * AttackDecay(t, 0.02, 0.20) * 2.0;
    return a + 0.6 * b;
  });
  Noise drops(402);
  for (int k = 0; k < 9; ++k) {
    const double at = 0.04 + 0.045 * k + drops.Uniform(0, 0.02);
    const double from = drops.Uniform(450, 900);
    Phase phase;
    Signal blip = Render(0.045, [&](double t) {
      return Sine(phase.Advance(from * (1 + 1.2 * t / 0.045))) * AttackDecay(t, 0.002, 0.014);
    });
    MixInto(s, blip, Frames(at), 0.5 * Decay(at, 0.3));
  }
  s.resize(Frames(0.7));
  Finish(s, 0.002, 0.15, 0.65);
  return s;
}

}  // namespace sfx
