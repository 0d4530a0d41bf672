/*
 * Reads an XM file image into the plain Read* structs one field at a time through a bounds-checked
 * little-endian Cursor. ReadXm reads the song header and jumps to where its header size says
 * patterns begin. It then reads each pattern header, slices that pattern's packed bytes and
 * unpacks them with UnpackCells. Last, ReadInstrumentAt reads each instrument's header, jumps by
 * its header size, reads the sample headers by their own size and then every sample's data. Where
 * the cursor stops is reported in bytesRead, so tests can see whether the size fields account for
 * every byte.
 */
#include "tests/music/xm_reader.h"

#include <stdexcept>

namespace xmtest {
namespace {

// Every read goes through Need or Seek, so running off the span throws std::runtime_error instead
// of reading past it.
class Cursor {
 public:
  explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint8_t U8() {
    Need(1);
    return bytes_[at_++];
  }
  std::uint16_t U16() {
    // The low byte is read in its own statement because two U8() calls in one expression would
    // have no defined order.
    const std::uint16_t low = U8();
    return static_cast<std::uint16_t>(low | (U8() << 8));
  }
  std::uint32_t U32() {
    const std::uint32_t low = U16();
    return low | (static_cast<std::uint32_t>(U16()) << 16);
  }
  // The whole field width is consumed, but the text stops at the first NUL, so "Small" padded to
  // 20 comes back as "Small".
  std::string Text(std::size_t width) {
    Need(width);
    std::string text(reinterpret_cast<const char*>(bytes_.data() + at_), width);
    at_ += width;
    return text.substr(0, text.find('\0'));
  }
  std::vector<std::uint8_t> Bytes(std::size_t count) {
    Need(count);
    std::vector<std::uint8_t> out(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                                  bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + count));
    at_ += count;
    return out;
  }
  void Seek(std::size_t position) {
    // Seeking exactly to the end is allowed, which is where a complete file leaves the cursor.
    if (position > bytes_.size()) throw std::runtime_error("seek past the end of the file");
    at_ = position;
  }
  std::size_t At() const { return at_; }

 private:
  void Need(std::size_t count) const {
    if (at_ + count > bytes_.size()) throw std::runtime_error("file ends early");
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

ReadSample ReadSampleHeader(Cursor& in) {
  // Reads 4 + 4 + 4 + 1 × 6 + 22 = 40 bytes of fields. The caller then seeks by the instrument's
  // sample header size, so a larger size skips the extra bytes.
  ReadSample sample;
  sample.length = in.U32();
  sample.loopStart = in.U32();
  sample.loopLength = in.U32();
  sample.volume = in.U8();
  sample.finetune = static_cast<std::int8_t>(in.U8());
  sample.type = in.U8();
  sample.panning = in.U8();
  sample.relativeNote = static_cast<std::int8_t>(in.U8());
  sample.reserved = in.U8();
  sample.name = in.Text(22);
  return sample;
}

ReadInstrument ReadInstrumentAt(Cursor& in) {
  const std::size_t start = in.At();
  ReadInstrument instrument;
  instrument.headerSize = in.U32();
  instrument.name = in.Text(22);
  instrument.type = in.U8();
  instrument.sampleCount = in.U16();
  // An instrument with no samples stores only size, name, type and count, 4 + 22 + 1 + 2 = 29
  // bytes, and then jumps by its header size.
  if (instrument.sampleCount == 0) {
    in.Seek(start + instrument.headerSize);
    return instrument;
  }
  instrument.sampleHeaderSize = in.U32();
  // 96 note-to-sample bytes, then 12 volume points of two 16-bit values each.
  for (auto& s : instrument.noteSample) s = in.U8();
  for (auto& point : instrument.volumePoints) {
    point.tick = in.U16();
    point.value = in.U16();
  }
  in.Bytes(48);  // panning envelope
  instrument.volumePointCount = in.U8();
  in.U8();  // panning point count
  instrument.volumeSustain = in.U8();
  in.Bytes(5);  // volume loop, panning sustain and loop
  instrument.volumeFlags = in.U8();
  in.U8();  // panning flags
  in.U8();  // vibrato type
  in.U8();  // vibrato sweep
  instrument.vibratoDepth = in.U8();
  in.U8();  // vibrato rate
  instrument.fadeout = in.U16();

  // Jumping by the header size, rather than trusting the fields just read, skips any trailing
  // header bytes and exposes a wrong size.
  in.Seek(start + instrument.headerSize);
  for (int i = 0; i < instrument.sampleCount; ++i) {
    const std::size_t headerStart = in.At();
    instrument.samples.push_back(ReadSampleHeader(in));
    in.Seek(headerStart + instrument.sampleHeaderSize);
  }
  // All sample data follows all sample headers, in header order, and each length is in bytes.
  for (ReadSample& sample : instrument.samples) sample.data = in.Bytes(sample.length);
  return instrument;
}

}  // namespace

std::vector<xm::Cell> UnpackCells(std::span<const std::uint8_t> packed, std::size_t cellCount) {
  Cursor in(packed);
  std::vector<xm::Cell> cells;
  for (std::size_t i = 0; i < cellCount; ++i) {
    xm::Cell cell;
    const std::uint8_t first = in.U8();
    // With the top bit set, bits 0 to 4 say which of note, instrument, volume, effect and
    // parameter follow. For example, 0x83 49 3 is note 49 with instrument 3.
    if (first & 0x80) {
      if (first & 0x01) cell.note = in.U8();
      if (first & 0x02) cell.instrument = in.U8();
      if (first & 0x04) cell.volume = in.U8();
      if (first & 0x08) cell.effect = in.U8();
      if (first & 0x10) cell.param = in.U8();
    } else {
      // Otherwise the first byte is the note and all four other fields follow.
      cell.note = first;
      cell.instrument = in.U8();
      cell.volume = in.U8();
      cell.effect = in.U8();
      cell.param = in.U8();
    }
    cells.push_back(cell);
  }
  // Leftover bytes mean the pattern's packed size disagrees with its cells.
  if (in.At() != packed.size()) throw std::runtime_error("pattern data has bytes left over");
  return cells;
}

ReadModule ReadXm(std::span<const std::uint8_t> bytes) {
  Cursor in(bytes);
  ReadModule module;
  module.id = in.Text(17);
  module.name = in.Text(20);
  module.marker = in.U8();
  module.tracker = in.Text(20);
  module.version = in.U16();
  // The header size field sits at offset 17 + 20 + 1 + 20 + 2 = 60 and counts from itself.
  const std::size_t headerStart = in.At();
  module.headerSize = in.U32();
  module.songLength = in.U16();
  module.restart = in.U16();
  module.channels = in.U16();
  module.patternCount = in.U16();
  module.instrumentCount = in.U16();
  module.flags = in.U16();
  module.speed = in.U16();
  module.bpm = in.U16();
  for (auto& order : module.orders) order = in.U8();
  in.Seek(headerStart + module.headerSize);

  for (int p = 0; p < module.patternCount; ++p) {
    const std::size_t start = in.At();
    ReadPattern pattern;
    pattern.headerLength = in.U32();
    pattern.packing = in.U8();
    pattern.rows = in.U16();
    pattern.packedSize = in.U16();
    // A pattern's header length counts from the pattern's first byte.
    in.Seek(start + pattern.headerLength);
    const std::vector<std::uint8_t> packed = in.Bytes(pattern.packedSize);
    // A pattern holds rows times channels cells.
    pattern.cells = UnpackCells(packed, static_cast<std::size_t>(pattern.rows) * module.channels);
    module.patterns.push_back(std::move(pattern));
  }
  for (int i = 0; i < module.instrumentCount; ++i) module.instruments.push_back(ReadInstrumentAt(in));
  module.bytesRead = in.At();
  return module;
}

}  // namespace xmtest
