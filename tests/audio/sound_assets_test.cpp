// The built wave list and its sounds: every name the game plays is there, and each
// sound is clean (no clipping, soft edges, seamless loops and restarts) and sits in a
// sensible loudness next to the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "platform/audio_device.h"
#include "platform/wav_file.h"
#include "platform/wave_list_file.h"

namespace {

// Every sound name the game plays.
const std::vector<std::string> kGameSounds = {
    "boom",     "boom_stena", "dead",  "luja",        "ruchnik",   "police",
    "shoot",    "live",       "bell",  "beep",        "back1",     "forward1",
    "forward2", "viva",       "pause", "after_pause", "button_up", "button_down"};

// Requested on every frame while their state lasts (speed band, handbrake held).
const std::set<std::string> kEveryFrame = {"back1", "forward1", "forward2", "ruchnik"};

struct LoadedSound {
  WaveItemSettings settings;
  std::vector<double> x;  // mono, full scale = 1
};

double Db(double amplitude) {
  return 20 * std::log10(std::max(amplitude, 1e-9));
}

double Peak(const std::vector<double>& x) {
  double peak = 0;
  for (double v : x) peak = std::max(peak, std::abs(v));
  return peak;
}

// RMS of the loudest 100 ms stretch (of the whole sound when it is shorter).
double LoudestRms(const std::vector<double>& x) {
  const std::size_t window = AudioDevice::kRate / 10;
  double sum = 0, best = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    sum += x[i] * x[i];
    if (i >= window) sum -= x[i - window] * x[i - window];
    best = std::max(best, sum);
  }
  return std::sqrt(best / static_cast<double>(window));
}

double MaxStep(const std::vector<double>& x) {
  double step = 0;
  for (std::size_t i = 1; i < x.size(); ++i) step = std::max(step, std::abs(x[i] - x[i - 1]));
  return step;
}

class SoundAssets : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const WaveItemSettings& s : ReadWaveListFile("Data/Sound.dxw")) {
      const WavData wav = ReadWavFile("Data/" + s.file);
      ASSERT_EQ(wav.channels, 1) << s.name;
      ASSERT_EQ(wav.rate, AudioDevice::kRate) << s.name;
      LoadedSound sound{s, {}};
      for (std::int16_t v : wav.samples) sound.x.push_back(v / 32768.0);
      sounds_[s.name] = std::move(sound);
    }
  }
  static void TearDownTestSuite() { sounds_.clear(); }

  static std::map<std::string, LoadedSound> sounds_;
};

std::map<std::string, LoadedSound> SoundAssets::sounds_;

TEST_F(SoundAssets, EverySoundTheGamePlaysIsInTheList) {
  for (const std::string& name : kGameSounds) EXPECT_TRUE(sounds_.count(name)) << name;
  const auto items = ReadWaveListFile("Data/Sound.dxw");
  EXPECT_EQ(items.size(), kGameSounds.size());
  std::set<std::string> names;
  for (const WaveItemSettings& s : items)
    EXPECT_TRUE(names.insert(s.name).second) << "twice: " << s.name;
}

TEST_F(SoundAssets, NoSoundClipsAndEachIsClearlyAudible) {
  for (const auto& [name, sound] : sounds_) {
    const double peak = Peak(sound.x);
    EXPECT_LE(peak, 0.95) << name << " leaves too little headroom";
    EXPECT_GE(peak, 0.15) << name << " is too quiet";
    const double loud = Db(LoudestRms(sound.x));
    EXPECT_GE(loud, -30.0) << name;
    EXPECT_LE(loud, -8.0) << name;
  }
}

TEST_F(SoundAssets, OneShotsAreShortAndStartAndEndInSilence) {
  for (const auto& [name, sound] : sounds_) {
    if (sound.settings.looped) continue;
    const double seconds = static_cast<double>(sound.x.size()) / AudioDevice::kRate;
    EXPECT_LE(seconds, 2.0) << name;
    EXPECT_LE(std::abs(sound.x.front()), 0.01) << name << " starts with a click";
    EXPECT_LE(std::abs(sound.x.back()), 0.01) << name << " ends with a click";
  }
}

TEST_F(SoundAssets, LoopedSoundsRunFromTheirLastFrameIntoTheirFirstWithoutASeam) {
  int looped = 0;
  for (const auto& [name, sound] : sounds_) {
    if (!sound.settings.looped) continue;
    ++looped;
    const std::vector<double>& x = sound.x;
    ASSERT_GE(x.size(), 3u);
    const double inner = MaxStep(x);
    const double seam = std::abs(x.front() - x.back());
    EXPECT_LE(seam, inner) << name << ": the loop point jumps";
    // The slope carries on through the loop point as it does inside.
    double innerBend = 0;
    for (std::size_t i = 2; i < x.size(); ++i) {
      innerBend = std::max(innerBend, std::abs(x[i] - 2 * x[i - 1] + x[i - 2]));
    }
    const std::size_t n = x.size();
    const double seamBend =
        std::max(std::abs(x[0] - 2 * x[n - 1] + x[n - 2]), std::abs(x[1] - 2 * x[0] + x[n - 1]));
    EXPECT_LE(seamBend, innerBend) << name << ": the loop point bends";
  }
  EXPECT_GE(looped, 1) << "the siren loops";
}

TEST_F(SoundAssets, SoundsOfEveryFrameRestartSeamlesslyAndDieAwayWhenNoLongerAskedFor) {
  const std::size_t buffer = AudioDevice::kBufferFrames;
  for (const std::string& name : kEveryFrame) {
    const LoadedSound& sound = sounds_.at(name);
    EXPECT_FALSE(sound.settings.looped) << name << " would go on after the requests stop";
    EXPECT_EQ(sound.settings.mostPlaying, 1) << name;
    EXPECT_EQ(sound.settings.frequency, 0) << name << ": resampling would break the cycle";
    // The mixer starts a copy only at a buffer boundary. Cut off and started again after
    // any whole number of buffers, within the first 0.16 s, the sound must go on exactly
    // where it was: frame n + k * buffer equals frame n.
    const std::size_t buffersChecked = 6;
    ASSERT_GE(sound.x.size(), (buffersChecked + 1) * buffer) << name;
    int mismatches = 0;
    for (std::size_t k = 1; k <= buffersChecked; ++k) {
      for (std::size_t n = 0; n < buffer; ++n) mismatches += sound.x[n + k * buffer] != sound.x[n];
    }
    EXPECT_EQ(mismatches, 0) << name << " does not continue seamlessly across a restart";
    // When the requests stop, the last copy fades out on its own soon.
    EXPECT_LE(static_cast<double>(sound.x.size()) / AudioDevice::kRate, 0.4) << name;
  }
}

TEST_F(SoundAssets, TheEngineSitsUnderTheCrashesAndTheBusiestMomentDoesNotClip) {
  // At speeds above 8 all three bands play, restarted together, so their cycles add up
  // in step; the siren and the handbrake may sound over them.
  const std::size_t buffer = AudioDevice::kBufferFrames;
  std::vector<double> engine(buffer, 0.0);
  for (const char* band : {"back1", "forward1", "forward2"}) {
    for (std::size_t n = 0; n < buffer; ++n) engine[n] += sounds_.at(band).x[n];
  }
  const double worst = Peak(engine) + Peak(sounds_.at("police").x) + Peak(sounds_.at("ruchnik").x);
  EXPECT_LE(worst, 1.0);
  double sum = 0;
  for (double v : engine) sum += v * v;
  const double engineRms = std::sqrt(sum / static_cast<double>(buffer));
  for (const char* crash : {"boom", "boom_stena", "shoot", "dead"}) {
    EXPECT_GT(Db(LoudestRms(sounds_.at(crash).x)), Db(engineRms) + 3.0)
        << crash << " drowns in the engine";
  }
}

}  // namespace
