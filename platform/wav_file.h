#pragma once
// Reads PCM WAV files (8 or 16 bits, mono or stereo), the format of the game's sounds.
#include <cstdint>
#include <string>
#include <vector>

struct WavData {
  int rate = 0;                       // frames per second as recorded
  int channels = 0;                   // 1 or 2
  std::vector<std::int16_t> samples;  // interleaved, widened to 16 bits

  std::size_t Frames() const {
    return channels ? samples.size() / static_cast<std::size_t>(channels) : 0;
  }
};

// Decodes a whole file held in memory; source names it in error messages.
// Throws GameError for anything that is not such a file.
WavData DecodeWav(const std::vector<std::uint8_t>& bytes, const std::string& source);

// Reads and decodes a file. Throws GameError when it is missing or not such a file.
WavData ReadWavFile(const std::string& path);
