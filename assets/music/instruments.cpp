/*
 * Builds XM instruments from synthesised waves: tonal ones from HarmonicWave at period kPeriod,
 * drums by rendering a function of time at kDrumRate into a one-shot sample. Each maker wraps a
 * single sample from MakeSample and ToPcm in an instrument and sets its panning, volume, envelope,
 * fadeout and vibrato.
 */
#include "assets/music/instruments.h"

#include <cmath>
#include <numbers>

#include "assets/music/synth.h"

namespace music {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

xm::Envelope MakeEnvelope(std::vector<xm::EnvelopePoint> points, int sustainPoint = -1) {
  xm::Envelope envelope;
  envelope.points = std::move(points);
  envelope.enabled = true;
  // A negative sustainPoint, the default, leaves sustain unset; ElectricKeys relies on that, while
  // the other tonal instruments sustain at their last point.
  if (sustainPoint >= 0) {
    envelope.sustain = true;
    envelope.sustainPoint = static_cast<std::uint8_t>(sustainPoint);
  }
  return envelope;
}

xm::Instrument WithSample(const char* name, xm::Sample sample) {
  xm::Instrument instrument;
  instrument.name = name;
  instrument.samples.push_back(std::move(sample));
  return instrument;
}

// Progress 0..1 through the first `frames` frames, then held at 1 so the looped
// tail of a sample repeats exactly.
double Progress(int frame, int frames) { return frame >= frames ? 1.0 : static_cast<double>(frame) / frames; }

// Renders `seconds` of a one-shot drum at kDrumRate from a function of time.
template <typename Voice>
std::vector<double> Render(double seconds, Voice voice) {
  // The frame count truncates, and voice is called in order n = 0, 1, 2, which the stateful voices
  // (accumulated phase, filters, noise) depend on.
  const int frames = static_cast<int>(seconds * kDrumRate);
  std::vector<double> wave(static_cast<std::size_t>(frames));
  for (int n = 0; n < frames; ++n) wave[static_cast<std::size_t>(n)] = voice(n / kDrumRate);
  FadeOutTail(wave, static_cast<int>(0.008 * kDrumRate));
  return wave;
}

xm::Instrument Drum(const char* name, std::vector<double> wave, double peak, std::uint8_t panning) {
  xm::Sample sample = MakeSample(name, ToPcm(wave, peak), TuningForRate(kDrumRate));
  sample.panning = panning;
  return WithSample(name, std::move(sample));
}

// High-passed noise with an exponential decay: the body of every hat and cymbal.
std::vector<double> MetalNoise(std::uint32_t seed, double seconds, double decay, double highPassHz) {
  Noise noise(seed);
  // Two high-passes in series steepen the cut below highPassHz, and a 13 kHz low-pass trims the
  // top before the decay is applied.
  OnePole first(highPassHz, kDrumRate), second(highPassHz, kDrumRate);
  OnePole smooth(13000.0, kDrumRate);
  return Render(seconds, [&](double t) {
    const double hiss = smooth.LowPass(second.HighPass(first.HighPass(noise.Next())));
    return hiss * std::exp(-t / decay);
  });
}

}  // namespace

xm::Instrument SawBass() {
  constexpr int kAttackCycles = 40;
  constexpr int kAttackFrames = kAttackCycles * kPeriod;
  const auto amplitude = [](int k, int frame) {
    // closing falls from 1 to e^-4 ≈ 0.018 over the attack and then holds, so the cutoff sweeps
    // from 23.5 harmonics to about 3.87, with a resonant bump 1.5 harmonics wide on top of the 1/k
    // saw.
    const double closing = std::exp(-4.0 * Progress(frame, kAttackFrames));
    const double cutoff = 3.5 + 20.0 * closing;  // in harmonics
    const double lowPass = 1.0 / std::sqrt(1.0 + std::pow(k / cutoff, 4.0));
    const double resonance = 0.6 * std::exp(-std::pow((k - cutoff) / 1.5, 2.0));
    return (lowPass + resonance) / k;
  };
  // The wave holds the 40 attack cycles plus one more cycle, where Progress is held at 1 so that
  // cycle carries the settled spectrum.
  std::vector<double> wave = HarmonicWave(kPeriod, kAttackCycles + 1, 48, amplitude);
  xm::Instrument instrument = WithSample(
      "Saw bass", MakeSample("Saw bass", ToPcm(wave), TuningForPeriod(kPeriod), kAttackFrames, kPeriod));
  instrument.volumeEnvelope = MakeEnvelope({{0, 64}, {8, 52}, {40, 42}, {100, 38}}, 3);
  instrument.fadeout = 3000;
  return instrument;
}

xm::Instrument PulseLead() {
  // The pulse width swings once over the loop, which is a whole number of cycles.
  constexpr int kCycles = 64;
  constexpr int kFrames = kCycles * kPeriod;
  const auto amplitude = [](int k, int frame) {
    // The width swings 0.3 ± 0.1 once over kFrames, so it is back at its start at the loop point;
    // 2/(kπ)·sin(πkw) is the pulse series, softened above the 9th harmonic.
    const double width = 0.3 + 0.1 * std::sin(kTwoPi * frame / kFrames);
    const double soften = 1.0 / std::sqrt(1.0 + std::pow(k / 9.0, 2.0));
    return 2.0 / (k * std::numbers::pi) * std::sin(std::numbers::pi * k * width) * soften;
  };
  std::vector<double> wave = HarmonicWave(kPeriod, kCycles, 16, amplitude);
  xm::Sample sample = MakeSample("Pulse lead", ToPcm(wave), TuningForPeriod(kPeriod), 0, kFrames);
  sample.panning = 112;
  sample.volume = 44;
  xm::Instrument instrument = WithSample("Pulse lead", std::move(sample));
  instrument.volumeEnvelope = MakeEnvelope({{0, 0}, {2, 64}, {12, 54}, {50, 48}}, 3);
  instrument.fadeout = 1600;
  instrument.vibratoSweep = 40;
  instrument.vibratoDepth = 3;
  instrument.vibratoRate = 12;
  return instrument;
}

xm::Instrument SoftLead() {
  constexpr double kPartials[] = {1.0, 0.12, 0.08, 0.025};
  const auto amplitude = [&](int k, int) { return k <= 4 ? kPartials[k - 1] : 0.0; };
  std::vector<double> wave = HarmonicWave(kPeriod, 1, 4, amplitude);
  xm::Sample sample = MakeSample("Soft lead", ToPcm(wave), TuningForPeriod(kPeriod), 0, kPeriod);
  sample.panning = 120;
  sample.volume = 34;
  xm::Instrument instrument = WithSample("Soft lead", std::move(sample));
  instrument.volumeEnvelope = MakeEnvelope({{0, 0}, {5, 64}, {40, 56}}, 2);
  instrument.fadeout = 1200;
  instrument.vibratoSweep = 50;
  instrument.vibratoDepth = 4;
  instrument.vibratoRate = 10;
  return instrument;
}

xm::Instrument WarmPad() {
  // Three saws a few cents apart; each fits a whole number of cycles into the loop,
  // so the slow beating repeats without a seam.
  constexpr int kFrames = 128 * kPeriod;
  // Against 128 cycles, 127 and 129 are about 13.5 cents off and each beats exactly once per loop.
  constexpr int kCycles[] = {128, 127, 129};
  constexpr int kHarmonics = 12;
  Noise phases(7);
  std::vector<double> wave(kFrames, 0.0);
  for (int cycles : kCycles) {
    for (int k = 1; k <= kHarmonics; ++k) {
      // The saw's 1/k, rolled off past the 5th harmonic: at k = 5 the gain is 0.2 / 2 = 0.1.
      const double gain = 1.0 / k / (1.0 + std::pow(k / 5.0, 2.0));
      const double phase = std::numbers::pi * phases.Next();
      const double step = kTwoPi * k * cycles / kFrames;
      for (int n = 0; n < kFrames; ++n)
        wave[static_cast<std::size_t>(n)] += gain * std::sin(step * n + phase);
    }
  }
  xm::Instrument instrument =
      WithSample("Warm pad", MakeSample("Warm pad", ToPcm(wave), TuningForPeriod(kPeriod), 0, kFrames));
  instrument.volumeEnvelope = MakeEnvelope({{0, 0}, {30, 44}, {70, 56}}, 2);
  instrument.fadeout = 500;
  return instrument;
}

xm::Instrument ElectricKeys() {
  constexpr int kAttackCycles = 64;
  constexpr int kAttackFrames = kAttackCycles * kPeriod;
  std::vector<double> wave((kAttackCycles + 1) * kPeriod);
  for (int n = 0; n < static_cast<int>(wave.size()); ++n) {
    const double t = Progress(n, kAttackFrames);
    // The FM index falls from 2.45 to about 0.265 over the attack; the 9th-harmonic tine dies
    // within the attack and is zero once t reaches 1.
    const double x = kTwoPi * (n % kPeriod) / kPeriod;
    const double index = 0.25 + 2.2 * std::exp(-5.0 * t);
    const double tine = t < 1.0 ? 0.25 * std::exp(-30.0 * t) * std::sin(9.0 * x) : 0.0;
    wave[static_cast<std::size_t>(n)] = std::sin(x + index * std::sin(x)) + tine;
  }
  xm::Sample sample =
      MakeSample("Electric keys", ToPcm(wave), TuningForPeriod(kPeriod), kAttackFrames, kPeriod);
  sample.panning = 150;
  xm::Instrument instrument = WithSample("Electric keys", std::move(sample));
  instrument.volumeEnvelope = MakeEnvelope({{0, 64}, {6, 50}, {40, 30}, {120, 18}, {260, 8}});
  instrument.fadeout = 1500;
  return instrument;
}

xm::Instrument Kick() {
  Noise noise(11);
  OnePole clickTone(3000.0, kDrumRate);
  double phase = 0.0;
  std::vector<double> wave = Render(0.42, [&](double t) {
    // Pitch drops from 161 Hz toward 46 Hz with a 35 ms time constant; phase is accumulated so the
    // sweep stays continuous.
    const double hz = 46.0 + 115.0 * std::exp(-t / 0.035);
    phase += kTwoPi * hz / kDrumRate;
    const double body = std::sin(phase) * std::exp(-t / 0.2);
    const double click = 0.35 * clickTone.LowPass(noise.Next()) * std::exp(-t / 0.003);
    return body + click;
  });
  return Drum("Kick", std::move(wave), 0.95, 128);
}

xm::Instrument Snare() {
  Noise noise(23);
  // Noise between 1.8 and 9 kHz decays over 85 ms, under tones at 185 and 330 Hz that decay over
  // 45 ms.
  OnePole low(1800.0, kDrumRate), high(9000.0, kDrumRate);
  std::vector<double> wave = Render(0.32, [&](double t) {
    const double body =
        (std::sin(kTwoPi * 185.0 * t) + 0.5 * std::sin(kTwoPi * 330.0 * t)) * std::exp(-t / 0.045);
    const double rattle = high.LowPass(low.HighPass(noise.Next())) * std::exp(-t / 0.085);
    return 0.55 * body + 1.6 * rattle;
  });
  return Drum("Snare", std::move(wave), 0.92, 128);
}

// The hats differ in length and decay (90 ms and 18 ms against 450 ms and 140 ms) and pan to 168,
// while kick and snare sit at 128.
xm::Instrument ClosedHat() { return Drum("Closed hat", MetalNoise(31, 0.09, 0.018, 7000.0), 0.8, 168); }

xm::Instrument OpenHat() { return Drum("Open hat", MetalNoise(37, 0.45, 0.14, 6500.0), 0.8, 168); }

xm::Instrument Crash() {
  std::vector<double> wave = MetalNoise(41, 2.0, 0.55, 4000.0);
  // The crash alone gets a 2 ms fade-in; it pans to 96, the other side of 128 from the hats.
  FadeInHead(wave, static_cast<int>(0.002 * kDrumRate));
  return Drum("Crash", std::move(wave), 0.8, 96);
}

}  // namespace music
