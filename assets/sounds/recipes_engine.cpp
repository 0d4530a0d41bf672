// Sounds the game keeps requesting while a state lasts (the three engine bands and the
// handbrake screech), and the police siren.
//
// How a repeated request sounds. The race asks for its engine bands on every frame
// (about 60 times a second) and for the screech on every frame the handbrake is held.
// What each playback rule would do with that:
//  - looped item: every request stops, rewinds and restarts the loop, so only its first
//    16 ms would ever be heard, chopped into a 60 Hz buzz; and a band the car has left
//    would loop on forever, since the game never stops it;
//  - non-looped, no limit: a new copy every frame, dozens piling up out of step;
//  - non-looped, limit 1, ordinary sample: the copy is cut off and restarted every
//    frame, a click each time.
// So these items are non-looped with a limit of 1, and their sample is built so that a
// restart is inaudible: it starts with a steady part that repeats exactly every
// kCycleFrames frames. The mixer starts a copy only between two of its buffers, and its
// buffer (AudioDevice::kBufferFrames in the platform) is a whole number of cycles, so
// a copy cut off after any number of buffers and started again from frame 0 carries on
// at the very phase it had reached: the result is one unbroken tone for as long as the
// requests come. The steady part lasts long enough to ride over a stalled frame or
// two; after it the sample fades out, so when the requests stop (the car left that
// speed band) the band dies away on its own within a fraction of a second.
// The three bands are all built on the same 86 Hz cycle, so when they sound together
// (speeds above 8 ask for all three) they fuse into one richer engine instead of beating.
#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "platform/audio_device.h"
#include "recipes.h"

namespace sfx {
namespace {

// One engine cycle: 512 frames, 86.13 Hz at 44100 Hz.
constexpr std::size_t kCycleFrames = 512;
constexpr double kCycleHz = static_cast<double>(kRate) / kCycleFrames;
static_assert(AudioDevice::kRate == kRate, "the sounds are made at the mixer's rate");
static_assert(AudioDevice::kBufferFrames % kCycleFrames == 0,
              "a restart must land on a whole cycle");
// Whole cycles of steady sound (8 mixer buffers, about 0.19 s), then the fade-out.
constexpr std::size_t kSteadyCycles = 16;
constexpr double kReleaseSeconds = 0.1;

struct Resonance {
  double frequency, q, gain;
};

struct Pulse {
  double position;  // within the cycle, 0..1
  double strength;
};

// Firing pulses shaped by the resonances of the exhaust, plus a rasp of random-phase
// harmonics following the same resonances.
struct CycleRecipe {
  std::vector<Pulse> pulses;
  std::vector<Resonance> resonances;
  double rasp = 0;
  std::uint64_t seed = 1;
  double topHz = 8000;
};

// Turns the cycle so that it begins where it crosses zero going up: the very first
// start, from silence, is then soft, and a restart lands on the same spot anyway.
void StartAtRisingZero(Signal& cycle) {
  std::size_t best = 0;
  double bestValue = 2.0;
  for (std::size_t n = 0; n < cycle.size(); ++n) {
    const double before = cycle[(n + cycle.size() - 1) % cycle.size()];
    if (before <= 0 && cycle[n] > 0 && cycle[n] < bestValue) {
      best = n;
      bestValue = cycle[n];
    }
  }
  std::rotate(cycle.begin(), cycle.begin() + static_cast<std::ptrdiff_t>(best), cycle.end());
}

// Builds one cycle as a sum of exact harmonics of the cycle, so it repeats with no seam.
Signal MakeCycle(const CycleRecipe& recipe) {
  using Complex = std::complex<double>;
  Signal cycle(kCycleFrames, 0.0);
  Noise noise(recipe.seed);
  for (int k = 1; k * kCycleHz < recipe.topHz; ++k) {
    const double f = k * kCycleHz;
    Complex pulses = 0;
    for (const Pulse& p : recipe.pulses)
      pulses += p.strength * std::polar(1.0, -2 * kPi * k * p.position);
    Complex shape = 0;
    for (const Resonance& r : recipe.resonances) {
      const double x = f / r.frequency;
      shape += r.gain / Complex(1 - x * x, x / r.q);
    }
    Complex c = pulses * shape;
    // Two draws in a fixed order (phase, then size): inside one argument list the
    // compiler would choose the order, and another compiler would build other waves.
    const double raspPhase = 2 * kPi * noise.Uniform(0, 1);
    const double raspSize = recipe.rasp * std::abs(shape) * noise.Uniform(0.5, 1.0);
    c += std::polar(raspSize, raspPhase);
    for (std::size_t n = 0; n < kCycleFrames; ++n) {
      cycle[n] +=
          std::abs(c) * std::cos(2 * kPi * k * static_cast<double>(n) / kCycleFrames + std::arg(c));
    }
  }
  ScaleToPeak(cycle, 1.0);
  StartAtRisingZero(cycle);
  return cycle;
}

// The steady cycles at the given peak level, then a fade-out that carries on in the
// cycle's phase while only the loudness falls.
Signal Sustain(const Signal& cycle, double level, double releaseSeconds) {
  Signal s;
  for (std::size_t c = 0; c < kSteadyCycles; ++c) {
    for (double x : cycle) s.push_back(level * x);
  }
  const std::size_t release = Frames(releaseSeconds);
  for (std::size_t i = 0; i < release; ++i) {
    const double x = static_cast<double>(i + 1) / static_cast<double>(release);
    s.push_back(level * cycle[i % cycle.size()] * (0.5 + 0.5 * std::cos(kPi * x)));
  }
  return s;
}

}  // namespace

// Low revs (also reversing): one deep firing per cycle, a heavy low resonance.
Signal MakeBack1() {
  CycleRecipe r;
  r.pulses = {{0.0, 1.0}};
  r.resonances = {{120, 2.0, 1.0}, {420, 3.0, 0.5}, {1500, 2.0, 0.08}};
  r.rasp = 0.06;
  r.seed = 501;
  return Sustain(MakeCycle(r), 0.24, kReleaseSeconds);
}

// Middle revs: two firings per cycle, slightly uneven, which keeps a low growl under a
// 172 Hz note.
Signal MakeForward1() {
  CycleRecipe r;
  r.pulses = {{0.0, 1.0}, {0.52, 0.8}};
  r.resonances = {{220, 2.0, 1.0}, {700, 3.0, 0.45}, {2200, 2.0, 0.10}};
  r.rasp = 0.07;
  r.seed = 502;
  return Sustain(MakeCycle(r), 0.2, kReleaseSeconds);
}

// High revs: four firings per cycle (344 Hz), bright, with a faint gear whine on top.
Signal MakeForward2() {
  CycleRecipe r;
  r.pulses = {{0.0, 1.0}, {0.25, 0.9}, {0.5, 0.95}, {0.75, 0.85}};
  r.resonances = {{380, 2.0, 1.0}, {1200, 3.0, 0.5}, {3000, 2.0, 0.15}, {1723, 40.0, 0.01}};
  r.rasp = 0.09;
  r.seed = 503;
  return Sustain(MakeCycle(r), 0.17, kReleaseSeconds);
}

// Handbrake screech: a tyre squeal near 1.9 kHz whose sidebands make it judder, over a
// scrubbing hiss. Built on the same restart-safe cycle as the engine, since the game
// asks for it on every frame the handbrake is held; a single request gives a short
// screech that dies away.
Signal MakeRuchnik() {
  Signal cycle(kCycleFrames, 0.0);
  Noise noise(601);
  auto add = [&](int k, double amplitude, double phase) {
    for (std::size_t n = 0; n < kCycleFrames; ++n) {
      cycle[n] += amplitude * Sine(k * static_cast<double>(n) / kCycleFrames + phase);
    }
  };
  add(22, 1.0, 0.0);
  add(21, 0.45, 0.1);
  add(23, 0.45, 0.3);
  add(44, 0.22, 0.0);
  add(43, 0.08, 0.5);
  add(45, 0.08, 0.7);
  for (int k = 14; k * kCycleHz < 5000; ++k) {
    // Phase drawn before size, in statements of their own so the order is fixed.
    const double phase = noise.Uniform(0, 1);
    const double size = 0.05 * noise.Uniform(0.3, 1.0);
    add(k, size, phase);
  }
  ScaleToPeak(cycle, 1.0);
  StartAtRisingZero(cycle);
  return Sustain(cycle, 0.32, 0.18);
}

// Police siren, looped: a wail rising and falling between 600 and 1300 Hz. The pitch
// follows a sine of period kSweepSeconds, and the tone's phase is its exact integral,
// so the pitch glides with no step. The loop holds two whole sweeps, and the centre
// pitch times the loop length is a whole number of tone cycles, so the last frame runs
// straight into the first: no click at the loop point.
Signal MakePolice() {
  constexpr double kSweepSeconds = 0.8;
  constexpr int kSweeps = 2;
  constexpr double kCentreHz = 950;  // 950 * 1.6 s = 1520 whole cycles per loop
  constexpr double kDepthHz = 350;
  const std::size_t loopFrames = Frames(kSweepSeconds * kSweeps);
  const std::vector<double> horn = {1.0, 0.35, 0.22, 0.10, 0.05};
  Signal s(loopFrames);
  for (std::size_t i = 0; i < loopFrames; ++i) {
    const double t = TimeOf(i);
    // Pitch: kCentreHz - kDepthHz * cos(2 pi t / T), lowest at the loop start.
    // Phase (cycles) = its integral from 0, which is 0 at t = 0.
    const double w = 2 * kPi / kSweepSeconds;
    const double phase = kCentreHz * t - kDepthHz * std::sin(w * t) / w;
    s[i] = Harmonics(phase, horn);
  }
  ScaleToPeak(s, 0.28);
  return s;
}

}  // namespace sfx
