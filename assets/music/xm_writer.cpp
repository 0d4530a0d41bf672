/*
 * Serializes a Module into XM bytes: Encode runs Validate first, then appends the song header, the
 * 256-entry order table, each pattern packed by PackPattern, and each instrument with its sample
 * headers and delta-coded sample data, all through a ByteWriter that emits little-endian integers.
 * Validate rejects values that the fixed-width fields could not hold. WriteFile builds the whole
 * byte image in memory before touching the disk, writes it under a temporary name and then renames
 * it into place. The decode functions invert the two delta encoders.
 */
#include "assets/music/xm_writer.h"

#include <fstream>
#include <stdexcept>

namespace xm {
namespace {

// Append-only byte buffer; Take moves the bytes out, so it is called once when the file is
// complete.
class ByteWriter {
 public:
  // Only the low byte is kept, so wider values are cut silently; U16 and U32 write the low part
  // first, so U16(0x0104) gives 04 01.
  void U8(unsigned value) { bytes_.push_back(static_cast<std::uint8_t>(value & 0xFF)); }
  void U16(unsigned value) {
    U8(value);
    U8(value >> 8);
  }
  void U32(std::uint32_t value) {
    U16(value & 0xFFFF);
    U16(value >> 16);
  }
  // Fixed-width text field, cut or padded with zero bytes.
  void Text(const std::string& text, std::size_t width) {
    // "Menu" in a 20-byte field becomes four letters and sixteen zeros; a name that fills the
    // width gets no terminator.
    for (std::size_t i = 0; i < width; ++i) U8(i < text.size() ? static_cast<unsigned char>(text[i]) : 0);
  }
  void Bytes(std::span<const std::uint8_t> data) { bytes_.insert(bytes_.end(), data.begin(), data.end()); }
  void Zeros(std::size_t count) { bytes_.insert(bytes_.end(), count, 0); }
  std::size_t Size() const { return bytes_.size(); }
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// The high bit marks a packed cell, and the low five bits say which of note, instrument, volume,
// effect and param follow, in that order.
enum CellFlag : std::uint8_t {
  kPacked = 0x80,
  kHasNote = 0x01,
  kHasInstrument = 0x02,
  kHasVolume = 0x04,
  kHasEffect = 0x08,
  kHasParam = 0x10,
};

// Envelope type bits: 1 on, 2 sustain, 4 loop.
std::uint8_t EnvelopeFlags(const Envelope& envelope) {
  return static_cast<std::uint8_t>((envelope.enabled ? 1 : 0) | (envelope.sustain ? 2 : 0) |
                                   (envelope.loop ? 4 : 0));
}

// Returns the first problem found as text, or an empty string; ticks must rise strictly, and the
// sustain and loop indices must name existing points, with loopStart allowed to equal loopEnd.
std::string ValidateEnvelope(const Envelope& envelope, const std::string& what) {
  const auto count = envelope.points.size();
  if (count > static_cast<std::size_t>(kMaxEnvelopePoints)) return what + " has more than 12 points";
  if (envelope.enabled && count == 0) return what + " is enabled without points";
  for (std::size_t i = 0; i < count; ++i) {
    if (envelope.points[i].value > 64) return what + " has a value above 64";
    if (i > 0 && envelope.points[i].tick <= envelope.points[i - 1].tick)
      return what + " ticks do not increase";
  }
  if (envelope.sustain && envelope.sustainPoint >= count) return what + " sustain point out of range";
  if (envelope.loop && (envelope.loopStart > envelope.loopEnd || envelope.loopEnd >= count))
    return what + " loop out of range";
  return {};
}

std::string ValidateSample(const Sample& sample, const std::string& what) {
  const std::size_t frames = sample.frames.size();
  // Sizes go into 32-bit byte counts, so the frame count is checked as 16-bit bytes whichever
  // depth is written.
  if (frames * 2 > 0xFFFFFFFFull) return what + " is too long";
  if (sample.volume > 64) return what + " volume above 64";
  if (sample.loop != LoopType::None) {
    if (sample.loopLength == 0) return what + " has an empty loop";
    // Summing in 64 bits keeps a huge start plus length from wrapping past 2^32 and passing the
    // check.
    if (static_cast<std::uint64_t>(sample.loopStart) + sample.loopLength > frames)
      return what + " loop runs past its end";
  }
  return {};
}

void WriteEnvelopePoints(ByteWriter& out, const Envelope& envelope) {
  // All 12 slots (48 bytes) are written whatever the point count, padding with zero points,
  // because the header's layout is fixed; the real count is written separately.
  for (int i = 0; i < kMaxEnvelopePoints; ++i) {
    if (i < static_cast<int>(envelope.points.size())) {
      out.U16(envelope.points[static_cast<std::size_t>(i)].tick);
      out.U16(envelope.points[static_cast<std::size_t>(i)].value);
    } else {
      out.U32(0);
    }
  }
}

std::vector<std::uint8_t> SampleBytes(const Sample& sample) {
  if (sample.sixteenBit) return DeltaEncode16(sample.frames);
  std::vector<std::int8_t> narrow(sample.frames.size());
  // The arithmetic shift keeps the high byte rounded down, so -300 becomes -2.
  for (std::size_t i = 0; i < narrow.size(); ++i) narrow[i] = static_cast<std::int8_t>(sample.frames[i] >> 8);
  return DeltaEncode8(narrow);
}

void WriteSampleHeader(ByteWriter& out, const Sample& sample) {
  const std::uint32_t bytesPerFrame = sample.sixteenBit ? 2 : 1;
  const bool looped = sample.loop != LoopType::None;
  // Lengths and loop bounds are stored in bytes, so a 16-bit sample's 128-frame loop is written as
  // 256.
  out.U32(static_cast<std::uint32_t>(sample.frames.size()) * bytesPerFrame);
  out.U32(looped ? sample.loopStart * bytesPerFrame : 0);
  out.U32(looped ? sample.loopLength * bytesPerFrame : 0);
  out.U8(sample.volume);
  out.U8(static_cast<std::uint8_t>(sample.finetune));
  // Loop type in the low bits, with 0x10 marking 16-bit data.
  out.U8(static_cast<unsigned>(sample.loop) | (sample.sixteenBit ? 0x10 : 0));
  out.U8(sample.panning);
  out.U8(static_cast<std::uint8_t>(sample.relativeNote));
  out.U8(0);  // reserved
  out.Text(sample.name, 22);
}

void WriteInstrument(ByteWriter& out, const Instrument& instrument) {
  const std::size_t start = out.Size();
  const bool hasSamples = !instrument.samples.empty();
  // The size counts from this field; an instrument without samples stops after its sample count,
  // 29 bytes in all.
  out.U32(hasSamples ? kInstrumentHeaderSize : kEmptyInstrumentHeaderSize);
  out.Text(instrument.name, 22);
  out.U8(0);  // type
  out.U16(static_cast<unsigned>(instrument.samples.size()));
  if (!hasSamples) return;

  out.U32(kSampleHeaderSize);
  // One sample index per note, 96 bytes.
  for (std::uint8_t s : instrument.noteSample) out.U8(s);
  WriteEnvelopePoints(out, instrument.volumeEnvelope);
  WriteEnvelopePoints(out, instrument.panningEnvelope);
  out.U8(static_cast<unsigned>(instrument.volumeEnvelope.points.size()));
  out.U8(static_cast<unsigned>(instrument.panningEnvelope.points.size()));
  out.U8(instrument.volumeEnvelope.sustainPoint);
  out.U8(instrument.volumeEnvelope.loopStart);
  out.U8(instrument.volumeEnvelope.loopEnd);
  out.U8(instrument.panningEnvelope.sustainPoint);
  out.U8(instrument.panningEnvelope.loopStart);
  out.U8(instrument.panningEnvelope.loopEnd);
  out.U8(EnvelopeFlags(instrument.volumeEnvelope));
  out.U8(EnvelopeFlags(instrument.panningEnvelope));
  out.U8(instrument.vibratoType);
  out.U8(instrument.vibratoSweep);
  out.U8(instrument.vibratoDepth);
  out.U8(instrument.vibratoRate);
  out.U16(instrument.fadeout);
  // The rest of the header is reserved and zero.
  out.Zeros(kInstrumentHeaderSize - (out.Size() - start));

  // All sample headers precede any sample data, and both loops keep the same sample order.
  for (const Sample& sample : instrument.samples) WriteSampleHeader(out, sample);
  for (const Sample& sample : instrument.samples) out.Bytes(SampleBytes(sample));
}

}  // namespace

std::vector<std::uint8_t> PackPattern(const Pattern& pattern) {
  std::vector<std::uint8_t> out;
  out.reserve(pattern.cells.size() * 2);
  for (const Cell& cell : pattern.cells) {
    std::uint8_t flags = kPacked;
    if (cell.note != kNoNote) flags |= kHasNote;
    if (cell.instrument != 0) flags |= kHasInstrument;
    if (cell.volume != 0) flags |= kHasVolume;
    if (cell.effect != 0) flags |= kHasEffect;
    if (cell.param != 0) flags |= kHasParam;
    // A full cell costs less unpacked (5 bytes) than with a flag byte (6).
    if (flags == (kPacked | 0x1F)) {
      out.insert(out.end(), {cell.note, cell.instrument, cell.volume, cell.effect, cell.param});
      continue;
    }
    out.push_back(flags);
    if (flags & kHasNote) out.push_back(cell.note);
    if (flags & kHasInstrument) out.push_back(cell.instrument);
    if (flags & kHasVolume) out.push_back(cell.volume);
    if (flags & kHasEffect) out.push_back(cell.effect);
    if (flags & kHasParam) out.push_back(cell.param);
  }
  return out;
}

std::vector<std::uint8_t> DeltaEncode16(std::span<const std::int16_t> frames) {
  std::vector<std::uint8_t> out;
  // Differences are taken in unsigned 16-bit arithmetic so wrapping is defined: frames 100 then 90
  // give deltas 100 and 0xFFF6, written F6 FF.
  out.reserve(frames.size() * 2);
  std::uint16_t previous = 0;
  for (std::int16_t frame : frames) {
    const auto value = static_cast<std::uint16_t>(frame);
    const auto delta = static_cast<std::uint16_t>(value - previous);
    out.push_back(static_cast<std::uint8_t>(delta & 0xFF));
    out.push_back(static_cast<std::uint8_t>(delta >> 8));
    previous = value;
  }
  return out;
}

std::vector<std::uint8_t> DeltaEncode8(std::span<const std::int8_t> frames) {
  std::vector<std::uint8_t> out;
  out.reserve(frames.size());
  std::uint8_t previous = 0;
  for (std::int8_t frame : frames) {
    const auto value = static_cast<std::uint8_t>(frame);
    out.push_back(static_cast<std::uint8_t>(value - previous));
    previous = value;
  }
  return out;
}

std::vector<std::int16_t> DeltaDecode16(std::span<const std::uint8_t> bytes) {
  std::vector<std::int16_t> out;
  out.reserve(bytes.size() / 2);
  std::uint16_t value = 0;
  // A trailing odd byte is ignored.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    value = static_cast<std::uint16_t>(value + (bytes[i] | (bytes[i + 1] << 8)));
    out.push_back(static_cast<std::int16_t>(value));
  }
  return out;
}

std::vector<std::int8_t> DeltaDecode8(std::span<const std::uint8_t> bytes) {
  std::vector<std::int8_t> out;
  out.reserve(bytes.size());
  std::uint8_t value = 0;
  for (std::uint8_t delta : bytes) {
    // Running sum modulo 256, the inverse of DeltaEncode8.
    value = static_cast<std::uint8_t>(value + delta);
    out.push_back(static_cast<std::int8_t>(value));
  }
  return out;
}

std::string Validate(const Module& module) {
  // Checks run in this order and the first failure is returned, so the message names only one
  // problem.
  if (module.channels < 2 || module.channels > kMaxChannels || module.channels % 2 != 0)
    return "channel count must be even, 2..32";
  if (module.orders.empty() || module.orders.size() > static_cast<std::size_t>(kMaxOrders))
    return "order list must have 1..256 positions";
  if (module.restartPosition < 0 || module.restartPosition >= static_cast<int>(module.orders.size()))
    return "restart position outside the order list";
  if (module.patterns.empty() || module.patterns.size() > static_cast<std::size_t>(kMaxPatterns))
    return "pattern count must be 1..256";
  if (module.instruments.size() > static_cast<std::size_t>(kMaxInstruments))
    return "more than 128 instruments";
  if (module.speed < 1 || module.speed > 31) return "speed must be 1..31";
  if (module.bpm < 32 || module.bpm > 255) return "bpm must be 32..255";
  // Every order entry must index an existing pattern, since the file stores orders as raw pattern
  // numbers.
  for (std::uint8_t order : module.orders)
    if (order >= module.patterns.size()) return "order names a missing pattern";

  for (std::size_t p = 0; p < module.patterns.size(); ++p) {
    const Pattern& pattern = module.patterns[p];
    const std::string what = "pattern " + std::to_string(p);
    if (pattern.rows < 1 || pattern.rows > kMaxRows) return what + " must have 1..256 rows";
    if (pattern.channels != module.channels) return what + " has the wrong channel count";
    // The cells vector must hold exactly rows × channels entries, matching the row-major layout
    // PackPattern walks.
    if (pattern.cells.size() != static_cast<std::size_t>(pattern.rows * pattern.channels))
      return what + " has the wrong cell count";
    for (const Cell& cell : pattern.cells) {
      // Notes up to 97 pass because 97 is the key-off note; instrument numbers are 1-based, so
      // instruments.size() itself is valid and 0 means none.
      if (cell.note > kNoteOff) return what + " has a note above 97";
      if (cell.instrument > module.instruments.size()) return what + " names a missing instrument";
    }
    // The packed size is stored in a 16-bit field, so each pattern is packed here once and again
    // by Encode.
    if (PackPattern(pattern).size() > 0xFFFF) return what + " packs to more than 65535 bytes";
  }

  for (std::size_t i = 0; i < module.instruments.size(); ++i) {
    const Instrument& instrument = module.instruments[i];
    const std::string what = "instrument " + std::to_string(i + 1);
    if (instrument.samples.size() > static_cast<std::size_t>(kMaxSamplesPerInstrument))
      return what + " has more than 16 samples";
    // The note map is checked only when the instrument has samples, since an empty instrument
    // writes no map.
    for (std::uint8_t s : instrument.noteSample)
      if (!instrument.samples.empty() && s >= instrument.samples.size())
        return what + " maps a note to a missing sample";
    if (auto error = ValidateEnvelope(instrument.volumeEnvelope, what + " volume envelope"); !error.empty())
      return error;
    if (auto error = ValidateEnvelope(instrument.panningEnvelope, what + " panning envelope"); !error.empty())
      return error;
    for (std::size_t s = 0; s < instrument.samples.size(); ++s)
      if (auto error = ValidateSample(instrument.samples[s], what + " sample " + std::to_string(s));
          !error.empty())
        return error;
  }
  return {};
}

std::vector<std::uint8_t> Encode(const Module& module) {
  if (auto error = Validate(module); !error.empty()) throw std::invalid_argument("xm: " + error);

  ByteWriter out;
  // Fixed 17-byte signature, then name, the 0x1A byte, tracker name and format version.
  out.Text("Extended Module: ", 17);
  out.Text(module.name, 20);
  out.U8(0x1A);
  out.Text(module.tracker, 20);
  out.U16(kFormatVersion);

  // 276 counts from this field: 4 bytes of size, eight 16-bit fields and the 256-byte order table.
  out.U32(kSongHeaderSize);
  out.U16(static_cast<unsigned>(module.orders.size()));
  out.U16(static_cast<unsigned>(module.restartPosition));
  out.U16(static_cast<unsigned>(module.channels));
  out.U16(static_cast<unsigned>(module.patterns.size()));
  out.U16(static_cast<unsigned>(module.instruments.size()));
  out.U16(module.linearFrequencies ? 1 : 0);
  out.U16(static_cast<unsigned>(module.speed));
  out.U16(static_cast<unsigned>(module.bpm));
  // The order table is always 256 bytes; positions past the song are zero.
  for (int i = 0; i < kMaxOrders; ++i)
    out.U8(i < static_cast<int>(module.orders.size()) ? module.orders[static_cast<std::size_t>(i)] : 0);

  for (const Pattern& pattern : module.patterns) {
    const std::vector<std::uint8_t> packed = PackPattern(pattern);
    // 9 bytes: this size, packing type, row count and packed length.
    out.U32(kPatternHeaderSize);
    out.U8(0);  // packing type
    out.U16(static_cast<unsigned>(pattern.rows));
    out.U16(static_cast<unsigned>(packed.size()));
    out.Bytes(packed);
  }

  // Instruments follow all patterns, each carrying its own sample headers and data.
  for (const Instrument& instrument : module.instruments) WriteInstrument(out, instrument);
  return out.Take();
}

void WriteFile(const Module& module, const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = Encode(module);
  // The module goes to path plus ".tmp" first; the inner block closes the stream before the rename
  // so all bytes are flushed and the file is released.
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (!file) throw std::runtime_error("cannot create " + temporary.string());
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file.flush()) throw std::runtime_error("cannot write " + temporary.string());
  }
  std::error_code error;
  // Rename replaces the old module only after the new bytes were written successfully.
  std::filesystem::rename(temporary, path, error);
  if (error) throw std::runtime_error("cannot rename " + temporary.string() + ": " + error.message());
}

}  // namespace xm
