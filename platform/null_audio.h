#pragma once
// Silent sound and music for a game without audio and for tests: the wave list still
// loads its file and checks names exactly like the real one, but nothing plays.
#include <memory>

#include "platform/music_library.h"
#include "platform/wave_mixer.h"
#include "platform/wave_output.h"

class NullWaveMixer final : public WaveMixer {
 public:
  int AddSample(const WavData&, int) override { return samples_++; }
  void Clear() override { samples_ = channels_ = 0; }
  int AddChannel() override { return channels_++; }
  void Start(int, int, bool, int, int) override {}
  void Halt(int) override {}
  bool Playing(int) const override { return false; }

 private:
  int samples_ = 0;
  int channels_ = 0;
};

// Loads no module: every load fails, so the game simply has no music.
class NullMusicLibrary final : public MusicLibrary {
 public:
  uint32_t SongLoadFromFile(const std::string&) override { return 0; }
  void SongPlay(uint32_t) override {}
  int SongGetOrder(uint32_t) override { return 0; }
  void SongFree(uint32_t) override {}
};

std::unique_ptr<WaveOutput> MakeNullWaveOutput();
std::unique_ptr<MusicLibrary> MakeNullMusicLibrary();
