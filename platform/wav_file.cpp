/*
 * Decodes a RIFF WAVE file held in memory into interleaved signed 16-bit samples. It walks the
 * chunks after the 12-byte header until it reaches the data chunk. Only uncompressed PCM is
 * accepted: mono or stereo, 8 or 16 bits, 1000 to 200000 Hz. Every rejection throws GameError
 * naming the source. ReadWavFile loads a file's bytes and passes them to DecodeWav.
 */
#include "platform/wav_file.h"

#include <cstring>

#include "platform/file_bytes.h"
#include "platform/game_error.h"

namespace {

std::uint32_t Le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t Le16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

}  // namespace

WavData DecodeWav(const std::vector<std::uint8_t>& bytes, const std::string& source) {
  // fail always throws and never returns to the caller.
  auto fail = [&](const std::string& what) -> void {
    throw GameError("Wave file '" + source + "': " + what);
  };
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    fail("not a RIFF WAVE file");
  }
  WavData wav;
  int bits = 0;
  bool haveFormat = false;
  std::size_t pos = 12;
  // A trailing fragment shorter than a chunk header ends the walk.
  while (pos + 8 <= bytes.size()) {
    const std::uint8_t* chunk = bytes.data() + pos;
    const std::size_t size = Le32(chunk + 4);
    const std::size_t body = pos + 8;
    // Compared against the remaining length rather than summed, so a huge declared size cannot
    // overflow body + size.
    if (size > bytes.size() - body) fail("a chunk runs past the end of the file");
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16) fail("format chunk too short");
      const std::uint8_t* f = bytes.data() + body;
      if (Le16(f) != 1) fail("only uncompressed PCM is supported");
      wav.channels = Le16(f + 2);
      wav.rate = static_cast<int>(Le32(f + 4));
      bits = Le16(f + 14);
      if (wav.channels < 1 || wav.channels > 2) fail("only mono or stereo is supported");
      if (bits != 8 && bits != 16) fail("only 8 or 16 bits per sample are supported");
      if (wav.rate < 1000 || wav.rate > 200000) fail("unusable sample rate");
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // The data chunk can only be read once the format has supplied bits and channels.
      if (!haveFormat) fail("data before format");
      const std::uint8_t* d = bytes.data() + body;
      if (bits == 16) {
        // An odd byte count drops the final byte.
        wav.samples.resize(size / 2);
        for (std::size_t i = 0; i < wav.samples.size(); ++i) {
          wav.samples[i] = static_cast<std::int16_t>(Le16(d + 2 * i));
        }
      } else {
        // 8-bit PCM is unsigned around 128. Subtracting 128 and shifting maps 0..255 onto
        // -32768..32512.
        wav.samples.resize(size);
        for (std::size_t i = 0; i < size; ++i)
          wav.samples[i] = static_cast<std::int16_t>((d[i] - 128) << 8);
      }
      // Drops a trailing partial frame. Example: stereo with 5 samples keeps 4.
      wav.samples.resize(wav.samples.size() -
                         wav.samples.size() % static_cast<std::size_t>(wav.channels));
      return wav;
    }
    pos = body + size + (size & 1);  // chunks are padded to even sizes
  }
  fail(haveFormat ? "no data chunk" : "no format chunk");
  // Never reached, since fail throws.
  return wav;
}

WavData ReadWavFile(const std::string& path) {
  const std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(path);
  if (!bytes) throw GameError("Can't read the wave file '" + path + "'");
  return DecodeWav(*bytes, path);
}
