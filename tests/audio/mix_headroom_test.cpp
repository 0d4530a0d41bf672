// The summed output of a race's loudest moment, recorded through SDL's disk audio driver:
// several explosions, the crash and loss of the car, shots, the engine, the siren and the
// race music all at once never reach full scale and stay below -1 dBFS, while the siren
// heard alone before and after keeps its level (no more than 3 dB under the wave itself).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <thread>

#include "audio_test_files.h"
#include "platform/audio_device.h"
#include "platform/music_library.h"
#include "platform/openmpt_music.h"
#include "platform/wav_file.h"
#include "platform/wave_output.h"

namespace {

constexpr int kRate = AudioDevice::kRate, kChannels = AudioDevice::kChannels;

void Wait(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

double Db(double ratio) {
  return 20.0 * std::log10(ratio);
}

double Rms(const std::vector<int16_t>& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

// Where the runs of digital silence at least `frames` long start and end (sample indices).
std::vector<std::pair<size_t, size_t>> Silences(const std::vector<int16_t>& s, size_t frames) {
  std::vector<std::pair<size_t, size_t>> runs;
  size_t start = 0;
  bool inRun = false;
  for (size_t i = 0; i <= s.size(); ++i) {
    const bool zero = i < s.size() && s[i] == 0;
    if (zero && !inRun) start = i, inRun = true;
    if (!zero && inRun) {
      if (i - start >= frames * kChannels) runs.emplace_back(start, i);
      inRun = false;
    }
  }
  return runs;
}

class MixHeadroom : public testing::Test {
 protected:
  audio_test::TempFolder folder_;
  audio_test::ScopedEnvironment driver_{"SDL_AUDIODRIVER", "disk"};
  audio_test::ScopedEnvironment file_{"SDL_DISKAUDIOFILE", (folder_ / "mix.raw").c_str()};
};

TEST_F(MixHeadroom, TheLoudestRaceMomentStaysUnderFullScaleAndQuietPartsKeepTheirLevel) {
  {
    std::unique_ptr<WaveOutput> waves = MakeSdlWaveOutput();
    std::unique_ptr<MusicLibrary> music = MakeOpenMptMusicLibrary();
    ASSERT_TRUE(AudioDevice::Acquire()->IsOpen()) << "the disk audio driver should open";
    waves->LoadWaveList("Data/Sound.dxw");

    waves->Play("police");  // the siren alone: a quiet stretch
    Wait(1200);
    waves->StopAll();
    Wait(400);  // a silent gap marks the start of the loud moment in the recording

    const uint32_t song = music->SongLoadFromFile("Music/Main.xm");
    ASSERT_NE(song, 0u);
    music->SongPlay(song);
    waves->Play("police");
    for (int burst = 0; burst < 3; ++burst) {
      for (const char* name : {"boom", "boom", "boom", "boom", "dead", "boom_stena", "shoot",
                               "shoot", "back1", "forward1", "forward2", "viva", "live"})
        waves->Play(name);
      Wait(250);
    }
    Wait(1800);
    music->SongFree(song);
    waves->StopAll();
    Wait(400);  // the second gap: after it, the siren alone again

    waves->Play("police");
    Wait(1400);
    waves->StopAll();
  }  // the device closes and the recording is complete

  std::ifstream file(folder_ / "mix.raw", std::ios::binary);
  std::vector<int16_t> s;
  int16_t v;
  while (file.read(reinterpret_cast<char*>(&v), sizeof v)) s.push_back(v);
  ASSERT_GT(s.size(), static_cast<size_t>(4 * kRate * kChannels)) << "too short a recording";

  // Peak and clipping over the whole recording.
  int peak = 0;
  size_t clipped = 0;
  for (int16_t x : s) {
    peak = std::max(peak, std::abs(static_cast<int>(x)));
    clipped += x >= 32767 || x <= -32767;
  }
  const double peakDb = Db(peak / 32767.0);
  std::printf("mix peak %.2f dBFS, %zu clipped samples of %zu\n", peakDb, clipped, s.size());
  EXPECT_EQ(clipped, 0u);
  EXPECT_LT(peakDb, -1.0);

  // The quiet stretches: between the start and the first gap, and after the second gap
  // (leaving the limiter a moment to let go).
  const auto gaps = Silences(s, kRate / 10);
  ASSERT_GE(gaps.size(), 2u) << "the two silent gaps should be in the recording";
  const size_t settle = kRate / 5 * kChannels;
  const auto& first = gaps[gaps.size() - 2];
  const auto& second = gaps.back();
  const double before = Rms(s, settle, first.first);
  const double after = Rms(s, second.second + settle, s.size() - settle / 2);
  ASSERT_GT(first.first, 2 * settle);
  ASSERT_GT(s.size(), second.second + 3 * settle);
  // The loud moment is loud: the test would see a limiter that only turned everything down.
  EXPECT_GT(peakDb, -6.0);

  // The siren as recorded, at the unity volume its list item gives it.
  const WavData siren = ReadWavFile("Data/Sound/police.wav");
  const double wave = Rms(siren.samples, 0, siren.samples.size());
  std::printf("siren alone %.2f dB before and %.2f dB after the loud moment (vs the wave)\n",
              Db(before / wave), Db(after / wave));
  EXPECT_GE(Db(before / wave), -3.0);
  EXPECT_LE(Db(before / wave), 0.5);
  EXPECT_NEAR(Db(after / wave), Db(before / wave), 0.5);
}

}  // namespace
