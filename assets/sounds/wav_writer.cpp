/*
 * Builds a complete 16-bit mono PCM WAV image in memory, writes it under a ".tmp" name and then
 * renames it onto the target. The image is a 44-byte header followed by one little-endian sample
 * per signal value. The anonymous helpers append header fields to one byte vector, in the order
 * the header lays them out. A signal value outside -1..1 aborts before anything touches the disk.
 */
#include "wav_writer.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace sfx {
namespace {

void Put16(std::vector<char>& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

void Put32(std::vector<char>& out, std::uint32_t v) {
  // Low byte first, so 0x00012345 is appended as 45 23 01 00.
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void PutTag(std::vector<char>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

}  // namespace

void WriteWav16(const std::filesystem::path& path, const Signal& signal) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(signal.size() * 2);
  std::vector<char> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size counts everything after its own 8 bytes: 4 for "WAVE", 24 for the fmt chunk and
  // 8 for the data header, giving 36 + dataBytes.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, kRate);
  Put32(out, kRate * 2);  // bytes per second
  Put16(out, 2);          // bytes per frame
  Put16(out, 16);         // bits per sample
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (double x : signal) {
    // Written as a negated test so that NaN, for which every comparison is false, is rejected as
    // well.
    if (!(std::abs(x) <= 1.0)) {
      throw std::runtime_error(path.filename().string() + ": the signal clips (" +
                               std::to_string(x) + ")");
    }
    // Scales to -32767..32767, so -1.0 gives -32767, never -32768; for example 0.5 gives
    // lround(16383.5) = 16384.
    const long v = std::lround(x * 32767.0);
    // Going through int16_t keeps the two's-complement bit pattern, so -1 is written as 0xFFFF.
    Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
  }

  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    // The inner scope closes the stream before the rename.
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!file) throw std::runtime_error("cannot write " + temporary.string());
  }
  // Replaces any existing file at path; an exception thrown earlier leaves path as it was.
  std::filesystem::rename(temporary, path);
}

}  // namespace sfx
