#pragma once
// Writes FastTracker 2 extended modules (.xm, format version 1.04) from an in-memory
// description: song header, order list, packed patterns and instruments with their
// samples. Uses only the standard library so the music tool can run at build time.
//
// A test module with a chosen number of orders is built by MakeOrderTestModule in
// assets/music/minimal_module.h.

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace xm {

// Fixed sizes of the file's structures, as strict readers expect them.
inline constexpr std::uint32_t kSongHeaderSize = 276;  // counted from the size field itself
inline constexpr std::uint32_t kPatternHeaderSize = 9;
inline constexpr std::uint32_t kInstrumentHeaderSize = 263;  // with samples; 29 without
inline constexpr std::uint32_t kEmptyInstrumentHeaderSize = 29;
inline constexpr std::uint32_t kSampleHeaderSize = 40;
inline constexpr std::uint16_t kFormatVersion = 0x0104;

inline constexpr int kMaxChannels = 32;
inline constexpr int kMaxRows = 256;
inline constexpr int kMaxOrders = 256;
inline constexpr int kMaxPatterns = 256;
inline constexpr int kMaxInstruments = 128;
inline constexpr int kMaxSamplesPerInstrument = 16;
inline constexpr int kMaxEnvelopePoints = 12;

// Note numbers: 1 is C-0, 49 is C-4 (played at the sample's own rate when the
// relative note and finetune are 0: 8363 Hz), 96 is B-7; 97 releases the note.
inline constexpr std::uint8_t kNoNote = 0;
inline constexpr std::uint8_t kNoteOff = 97;
inline constexpr std::uint8_t kMaxNote = 96;

// Effect column commands used by our scores.
namespace fx {
inline constexpr std::uint8_t kArpeggio = 0x0;
inline constexpr std::uint8_t kPortaUp = 0x1;
inline constexpr std::uint8_t kPortaDown = 0x2;
inline constexpr std::uint8_t kTonePorta = 0x3;
inline constexpr std::uint8_t kVibrato = 0x4;
inline constexpr std::uint8_t kSetPanning = 0x8;
inline constexpr std::uint8_t kSampleOffset = 0x9;
inline constexpr std::uint8_t kVolumeSlide = 0xA;
inline constexpr std::uint8_t kPositionJump = 0xB;
inline constexpr std::uint8_t kSetVolume = 0xC;
inline constexpr std::uint8_t kPatternBreak = 0xD;
inline constexpr std::uint8_t kExtended = 0xE;
inline constexpr std::uint8_t kSetSpeed = 0xF;  // below 0x20: ticks per row, else BPM
}  // namespace fx

// Seconds one row lasts at the given speed (ticks per row) and BPM (a tick is 2.5 / BPM s).
inline constexpr double RowSeconds(int speed, int bpm) { return speed * 2.5 / bpm; }

// Volume column: 0x10 + v sets the volume v (0..64).
inline constexpr std::uint8_t VolumeColumn(int volume) {
  return static_cast<std::uint8_t>(0x10 + (volume < 0 ? 0 : volume > 64 ? 64 : volume));
}

// One cell of a pattern. All-zero means "nothing happens in this channel on this row".
struct Cell {
  std::uint8_t note = kNoNote;
  std::uint8_t instrument = 0;  // 1-based; 0 keeps the channel's instrument
  std::uint8_t volume = 0;      // volume column byte, 0 = empty
  std::uint8_t effect = 0;
  std::uint8_t param = 0;
  bool operator==(const Cell&) const = default;
};

struct Pattern {
  Pattern() = default;
  Pattern(int rowCount, int channelCount)
      : rows(rowCount), channels(channelCount), cells(static_cast<std::size_t>(rowCount * channelCount)) {}
  Cell& At(int row, int channel) { return cells.at(static_cast<std::size_t>(row * channels + channel)); }
  const Cell& At(int row, int channel) const {
    return cells.at(static_cast<std::size_t>(row * channels + channel));
  }

  int rows = 0;
  int channels = 0;
  std::vector<Cell> cells;  // row-major: row * channels + channel
};

struct EnvelopePoint {
  std::uint16_t tick = 0;   // ticks since the note started
  std::uint16_t value = 0;  // 0..64 (volume) or 0..64 with 32 = centre (panning)
};

struct Envelope {
  std::vector<EnvelopePoint> points;  // at most 12, ticks increasing
  bool enabled = false;
  bool sustain = false;
  bool loop = false;
  std::uint8_t sustainPoint = 0;
  std::uint8_t loopStart = 0;
  std::uint8_t loopEnd = 0;
};

enum class LoopType : std::uint8_t { None = 0, Forward = 1, PingPong = 2 };

struct Sample {
  std::string name;
  // Signed PCM frames. A 16-bit sample stores them as they are; an 8-bit sample
  // stores the high byte of each (value >> 8).
  std::vector<std::int16_t> frames;
  bool sixteenBit = true;
  LoopType loop = LoopType::None;
  std::uint32_t loopStart = 0;   // in frames
  std::uint32_t loopLength = 0;  // in frames
  std::uint8_t volume = 64;      // 0..64
  std::int8_t finetune = 0;      // -128..127, 1/128 of a semitone
  std::uint8_t panning = 128;    // 0..255
  std::int8_t relativeNote = 0;  // semitones added to every note
};

struct Instrument {
  std::string name;
  std::vector<Sample> samples;  // at most 16
  // Sample index (0-based, within this instrument) for each of the 96 notes.
  std::array<std::uint8_t, 96> noteSample{};
  Envelope volumeEnvelope;
  Envelope panningEnvelope;
  std::uint8_t vibratoType = 0;  // 0 sine, 1 square, 2 ramp down, 3 ramp up
  std::uint8_t vibratoSweep = 0;
  std::uint8_t vibratoDepth = 0;
  std::uint8_t vibratoRate = 0;
  std::uint16_t fadeout = 0;  // volume fade speed after the note is released
};

struct Module {
  std::string name;
  std::string tracker = "AFR music tool";
  int channels = 8;  // 1..32
  int restartPosition = 0;
  bool linearFrequencies = true;
  int speed = 6;                     // ticks per row
  int bpm = 125;                     // 2.5 / bpm seconds per tick
  std::vector<std::uint8_t> orders;  // pattern index for each position of the song
  std::vector<Pattern> patterns;
  std::vector<Instrument> instruments;
};

// Packs one pattern the way FastTracker 2 does: a cell whose five bytes are all
// present is stored plainly, any other cell as a flag byte (0x80 | which fields
// follow) and the present fields.
std::vector<std::uint8_t> PackPattern(const Pattern& pattern);

// Sample data is stored as differences between consecutive values (wrapping).
std::vector<std::uint8_t> DeltaEncode16(std::span<const std::int16_t> frames);  // little-endian
std::vector<std::uint8_t> DeltaEncode8(std::span<const std::int8_t> frames);
std::vector<std::int16_t> DeltaDecode16(std::span<const std::uint8_t> bytes);
std::vector<std::int8_t> DeltaDecode8(std::span<const std::uint8_t> bytes);

// Checks the module against the format's limits; returns an empty string when it
// can be written, otherwise what is wrong.
std::string Validate(const Module& module);

// Encodes the whole file. Throws std::invalid_argument when Validate fails.
std::vector<std::uint8_t> Encode(const Module& module);

// Encodes and writes the file through a temporary name, so an interrupted build
// never leaves a half-written module behind. Throws std::runtime_error on I/O errors.
void WriteFile(const Module& module, const std::filesystem::path& path);

}  // namespace xm
