// The XM writer: header fields, packed patterns, delta-coded samples and the size
// fields a reader trusts, checked by reading the bytes back with our own reader.

#include "assets/music/xm_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>

#include "assets/music/minimal_module.h"
#include "tests/music/xm_reader.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

xm::Sample SawSample(bool sixteenBit) {
  xm::Sample sample;
  sample.name = sixteenBit ? "Saw 16" : "Saw 8";
  // 50 frames rising by 1200 from -30000 to -30000 + 49 × 1200 = 28800. This gives a loop seam
  // that the checks can see.
  for (int i = 0; i < 50; ++i) sample.frames.push_back(static_cast<std::int16_t>(-30000 + i * 1200));
  sample.sixteenBit = sixteenBit;
  sample.loop = xm::LoopType::Forward;
  sample.loopStart = 10;
  // The loop runs from frame 10 to frame 50, the last frame.
  sample.loopLength = 40;
  sample.volume = 48;
  sample.finetune = -28;
  sample.panning = 200;
  sample.relativeNote = 29;
  return sample;
}

// Two channels, three patterns, two orders, two instruments (one with a 16-bit and
// an 8-bit sample, one empty).
xm::Module SmallModule() {
  xm::Module module;
  module.name = "Small";
  module.channels = 2;
  module.restartPosition = 1;
  module.speed = 5;
  module.bpm = 130;
  // Pattern 2, of 2 rows, is named by no order but is still written.
  for (int rows : {4, 8, 2}) module.patterns.emplace_back(rows, module.channels);
  module.patterns[0].At(0, 0) = {49, 1, xm::VolumeColumn(40), 0, 0};
  module.patterns[0].At(3, 1) = {xm::kNoteOff, 0, 0, 0, 0};
  // All five fields are set, so this cell exercises the unpacked five-byte form.
  module.patterns[1].At(7, 1) = {61, 2, 0x50, xm::fx::kSetVolume, 0x20};
  module.orders = {0, 1};

  xm::Instrument tone;
  tone.name = "Tone";
  tone.samples = {SawSample(true), SawSample(false)};
  tone.noteSample.fill(0);
  // Only note 60 maps to the second sample; every other note maps to the first.
  tone.noteSample[60] = 1;
  tone.volumeEnvelope.points = {{0, 0}, {4, 64}, {20, 40}};
  tone.volumeEnvelope.enabled = true;
  tone.volumeEnvelope.sustain = true;
  // The sustain point is an index, here the third of the three points.
  tone.volumeEnvelope.sustainPoint = 2;
  tone.vibratoDepth = 3;
  tone.fadeout = 1500;
  xm::Instrument empty;
  // An instrument with no samples gets the short 29-byte header.
  empty.name = "Empty";
  module.instruments = {tone, empty};
  return module;
}

std::uint16_t U16At(const Bytes& bytes, std::size_t at) {
  // XM stores multi-byte values low byte first.
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

TEST(XmWriter, SongHeaderFieldsSitAtTheirOffsets) {
  const Bytes bytes = xm::Encode(SmallModule());
  // The song header ends at 60 + 276 = 336, so anything shorter cannot hold a pattern.
  ASSERT_GT(bytes.size(), 336u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 17), "Extended Module: ");
  EXPECT_EQ(std::string(bytes.begin() + 17, bytes.begin() + 22), "Small");
  EXPECT_EQ(bytes[22], 0);  // name padded with zeros
  // 0x1A follows the 17-byte ID and the 20-byte name, at offset 37.
  EXPECT_EQ(bytes[37], 0x1A);
  // The version follows the marker and the 20-byte tracker name: 38 + 20 = 58.
  EXPECT_EQ(U16At(bytes, 58), 0x0104);
  // 276 is the 4-byte size, eight 16-bit fields (16 bytes) and the 256-entry order table.
  EXPECT_EQ(U16At(bytes, 60) | (U16At(bytes, 62) << 16), 276);

  const xmtest::ReadModule read = xmtest::ReadXm(bytes);
  EXPECT_EQ(read.songLength, 2);
  EXPECT_EQ(read.restart, 1);
  EXPECT_EQ(read.channels, 2);
  EXPECT_EQ(read.patternCount, 3);
  EXPECT_EQ(read.instrumentCount, 2);
  EXPECT_EQ(read.flags, 1);  // linear frequency table
  EXPECT_EQ(read.speed, 5);
  EXPECT_EQ(read.bpm, 130);
  EXPECT_EQ(read.orders[0], 0);
  EXPECT_EQ(read.orders[1], 1);
  EXPECT_EQ(read.orders[2], 0);  // unused order slots are zero
  // The first pattern header starts right after the 256-entry order table.
  EXPECT_EQ(bytes[60 + 276], 9);
}

TEST(XmWriter, PatternHeadersAndDataReadBack) {
  const xm::Module module = SmallModule();
  const xmtest::ReadModule read = xmtest::ReadXm(xm::Encode(module));
  ASSERT_EQ(read.patterns.size(), module.patterns.size());
  for (std::size_t p = 0; p < module.patterns.size(); ++p) {
    SCOPED_TRACE(p);
    // 9 bytes: a 4-byte length, the packing type, and 2 bytes each for rows and packed size.
    EXPECT_EQ(read.patterns[p].headerLength, 9u);
    EXPECT_EQ(read.patterns[p].packing, 0);
    EXPECT_EQ(read.patterns[p].rows, module.patterns[p].rows);
    // The stored packed size must match the writer's own packing, or the reader slices the wrong
    // bytes.
    EXPECT_EQ(read.patterns[p].packedSize, xm::PackPattern(module.patterns[p]).size());
    EXPECT_EQ(read.patterns[p].cells, module.patterns[p].cells);
  }
}

struct PackCase {
  const char* what;
  xm::Cell cell;
  Bytes packed;
};

TEST(XmWriter, PacksEachCellWithTheFieldsItHas) {
  const PackCase cases[] = {
      {"empty", {}, {0x80}},
      {"note only", {49, 0, 0, 0, 0}, {0x81, 49}},
      {"note off", {xm::kNoteOff, 0, 0, 0, 0}, {0x81, 97}},
      {"note and instrument", {49, 3, 0, 0, 0}, {0x83, 49, 3}},
      {"volume only", {0, 0, 0x30, 0, 0}, {0x84, 0x30}},
      {"arpeggio: parameter without effect", {0, 0, 0, 0, 0x37}, {0x90, 0x37}},
      {"effect without parameter", {0, 0, 0, xm::fx::kVolumeSlide, 0}, {0x88, 0x0A}},
      {"all five fields stored plainly", {49, 1, 0x50, 0x0C, 0x20}, {49, 1, 0x50, 0x0C, 0x20}},
  };
  for (const PackCase& c : cases) {
    SCOPED_TRACE(c.what);
    xm::Pattern pattern(1, 2);
    pattern.At(0, 1) = c.cell;
    // An empty cell still takes one byte, the bare flag 0x80.
    Bytes expected = {0x80};  // channel 0 stays empty
    expected.insert(expected.end(), c.packed.begin(), c.packed.end());
    EXPECT_EQ(xm::PackPattern(pattern), expected);
    // Unpacking two cells from the expected bytes must give the pattern back, so packing and
    // reading agree in both directions.
    EXPECT_EQ(xmtest::UnpackCells(expected, 2), pattern.cells);
  }
}

TEST(XmWriter, DeltaCodingOf16BitSamplesRoundTrips) {
  const std::vector<std::int16_t> frames = {0, 100, -100, 32767, -32768, -32768, 5, 32767};
  // Each frame is stored as its difference from the previous one, the first from 0, as a
  // little-endian 16-bit value.
  const Bytes encoded = xm::DeltaEncode16(frames);
  // Little-endian differences, wrapping: 0, +100, -200, +32867, +1 (wrapped), 0, ...
  const Bytes head = {0x00, 0x00, 0x64, 0x00, 0x38, 0xFF, 0x63, 0x80, 0x01, 0x00, 0x00, 0x00};
  ASSERT_EQ(encoded.size(), frames.size() * 2);
  EXPECT_TRUE(std::equal(head.begin(), head.end(), encoded.begin()));
  EXPECT_EQ(xm::DeltaDecode16(encoded), frames);
}

TEST(XmWriter, DeltaCodingOf8BitSamplesRoundTrips) {
  const std::vector<std::int8_t> frames = {0, 10, -10, 127, -128, 3};
  const Bytes encoded = xm::DeltaEncode8(frames);
  // Differences 0, 10, -20 (0xEC), then 127 - (-10) = 137, which wraps to 0x89. Then -128 - 127 =
  // -255 wraps to 0x01, and 3 + 128 = 131 is 0x83.
  EXPECT_EQ(encoded, (Bytes{0x00, 0x0A, 0xEC, 0x89, 0x01, 0x83}));
  EXPECT_EQ(xm::DeltaDecode8(encoded), frames);
}

TEST(XmWriter, InstrumentAndSampleHeadersReadBack) {
  const xm::Module module = SmallModule();
  const Bytes bytes = xm::Encode(module);
  const xmtest::ReadModule read = xmtest::ReadXm(bytes);
  ASSERT_EQ(read.instruments.size(), 2u);

  const xmtest::ReadInstrument& tone = read.instruments[0];
  // The reader's fields take 241 bytes. Only jumping by 263 reaches the first sample header, so a
  // wrong size here misplaces every sample.
  EXPECT_EQ(tone.headerSize, 263u);
  EXPECT_EQ(tone.name, "Tone");
  EXPECT_EQ(tone.sampleCount, 2);
  EXPECT_EQ(tone.sampleHeaderSize, 40u);
  EXPECT_EQ(tone.noteSample[60], 1);
  EXPECT_EQ(tone.noteSample[59], 0);
  EXPECT_EQ(tone.volumePointCount, 3);
  EXPECT_EQ(tone.volumePoints[1].tick, 4);
  EXPECT_EQ(tone.volumePoints[1].value, 64);
  EXPECT_EQ(tone.volumeSustain, 2);
  EXPECT_EQ(tone.volumeFlags, 0x03);  // on, with sustain
  EXPECT_EQ(tone.vibratoDepth, 3);
  EXPECT_EQ(tone.fadeout, 1500);

  const xm::Sample original = SawSample(true);
  ASSERT_EQ(tone.samples.size(), 2u);
  const xmtest::ReadSample& wide = tone.samples[0];
  // A 16-bit sample counts two bytes per frame: 50 frames are 100 bytes, and loop start 10 and
  // length 40 become 20 and 80.
  EXPECT_EQ(wide.length, 100u);  // sizes and loop points are in bytes
  EXPECT_EQ(wide.loopStart, 20u);
  EXPECT_EQ(wide.loopLength, 80u);
  EXPECT_EQ(wide.type, 0x11);  // forward loop, 16-bit
  EXPECT_EQ(wide.volume, 48);
  EXPECT_EQ(wide.finetune, -28);
  EXPECT_EQ(wide.panning, 200);
  EXPECT_EQ(wide.relativeNote, 29);
  EXPECT_EQ(wide.name, "Saw 16");
  EXPECT_EQ(xm::DeltaDecode16(wide.data), original.frames);

  const xmtest::ReadSample& narrow = tone.samples[1];
  EXPECT_EQ(narrow.length, 50u);
  EXPECT_EQ(narrow.loopStart, 10u);
  EXPECT_EQ(narrow.loopLength, 40u);
  // 0x01 is a forward loop with no 16-bit flag.
  EXPECT_EQ(narrow.type, 0x01);
  const std::vector<std::int8_t> high = xm::DeltaDecode8(narrow.data);
  ASSERT_EQ(high.size(), original.frames.size());
  // The 8-bit copy keeps each frame's high byte, e.g. -30000 >> 8 = -118.
  for (std::size_t i = 0; i < high.size(); ++i) EXPECT_EQ(high[i], original.frames[i] >> 8) << i;

  const xmtest::ReadInstrument& empty = read.instruments[1];
  // 4 + 22 + 1 + 2 = 29 bytes.
  EXPECT_EQ(empty.headerSize, 29u);
  EXPECT_EQ(empty.sampleCount, 0);
  // Nothing follows the last instrument: every size field added up.
  EXPECT_EQ(read.bytesRead, bytes.size());
}

TEST(XmWriter, UnloopedSampleStoresNoLoopPoints) {
  xm::Module module = SmallModule();
  xm::Sample& sample = module.instruments[0].samples[0];
  sample.loop = xm::LoopType::None;
  const xmtest::ReadModule read = xmtest::ReadXm(xm::Encode(module));
  // 0x10 keeps the 16-bit flag with no loop bits, and both loop fields are zeroed.
  EXPECT_EQ(read.instruments[0].samples[0].type, 0x10);
  EXPECT_EQ(read.instruments[0].samples[0].loopStart, 0u);
  EXPECT_EQ(read.instruments[0].samples[0].loopLength, 0u);
}

TEST(XmWriter, TwoOrderModuleWrittenToAFileReadsBack) {
  const xm::Module module = xm::MakeOrderTestModule(2);
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("afr_xm_writer_test_" + std::to_string(::getpid()) + ".xm");
  xm::WriteFile(module, path);
  std::ifstream file(path, std::ios::binary);
  const Bytes bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  file.close();
  // The file is removed before any check on its bytes, so a failing check leaves nothing behind.
  std::filesystem::remove(path);
  EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));

  const xmtest::ReadModule read = xmtest::ReadXm(bytes);
  EXPECT_EQ(read.id, "Extended Module: ");
  EXPECT_EQ(read.version, 0x0104);
  EXPECT_EQ(read.songLength, 2);
  EXPECT_EQ(read.restart, 0);
  EXPECT_EQ(read.orders[0], 0);
  EXPECT_EQ(read.orders[1], 1);
  EXPECT_EQ(read.patternCount, 2);
  EXPECT_EQ(read.instrumentCount, 1);
  // The reader stopping exactly at the end means every size field in the written file added up.
  EXPECT_EQ(read.bytesRead, bytes.size());
}

TEST(XmWriter, OrderTestModuleHasTheRequestedShape) {
  for (int orders : {1, 3, 12}) {
    SCOPED_TRACE(orders);
    // Arguments beyond the order count give 6 rows per pattern, speed 2 and bpm 150, as the checks
    // below read them.
    const xm::Module module = xm::MakeOrderTestModule(orders, 6, 2, 150);
    EXPECT_EQ(xm::Validate(module), "");
    ASSERT_EQ(module.orders.size(), static_cast<std::size_t>(orders));
    ASSERT_EQ(module.patterns.size(), static_cast<std::size_t>(orders));
    for (int i = 0; i < orders; ++i) {
      // Order i plays pattern i, and each pattern starts with a note on channel 0.
      EXPECT_EQ(module.orders[static_cast<std::size_t>(i)], i);
      EXPECT_EQ(module.patterns[static_cast<std::size_t>(i)].rows, 6);
      EXPECT_NE(module.patterns[static_cast<std::size_t>(i)].At(0, 0).note, xm::kNoNote);
    }
    EXPECT_EQ(module.speed, 2);
    EXPECT_EQ(module.bpm, 150);
    EXPECT_EQ(module.restartPosition, 0);
  }
  // Zero orders, 257 orders (past the 256-entry table) and zero rows all throw.
  EXPECT_THROW(xm::MakeOrderTestModule(0), std::invalid_argument);
  EXPECT_THROW(xm::MakeOrderTestModule(257), std::invalid_argument);
  EXPECT_THROW(xm::MakeOrderTestModule(2, 0), std::invalid_argument);
}

struct InvalidCase {
  const char* what;
  std::function<void(xm::Module&)> breakIt;
};

TEST(XmWriter, RefusesModulesOutsideTheFormatsLimits) {
  // Worked limits: 3 channels is odd and 34 is over 32. A restart of 2 is past a two-order song. A
  // loop of 41 from frame 10 ends at 51, past 50 frames. Note 98 is above key-off 97. Instrument 3
  // and sample index 2 name one past what exists. Sustain point 3 is past three points.
  const InvalidCase cases[] = {
      {"odd channel count", [](xm::Module& m) { m.channels = 3; }},
      {"too many channels", [](xm::Module& m) { m.channels = 34; }},
      {"no orders", [](xm::Module& m) { m.orders.clear(); }},
      {"order names a missing pattern", [](xm::Module& m) { m.orders.push_back(3); }},
      {"restart past the song", [](xm::Module& m) { m.restartPosition = 2; }},
      {"pattern with no rows", [](xm::Module& m) { m.patterns[2] = xm::Pattern(0, 2); }},
      {"pattern with 257 rows", [](xm::Module& m) { m.patterns[2] = xm::Pattern(257, 2); }},
      {"pattern with other channel count", [](xm::Module& m) { m.patterns[2] = xm::Pattern(4, 4); }},
      {"note above key-off", [](xm::Module& m) { m.patterns[0].At(1, 1).note = 98; }},
      {"missing instrument", [](xm::Module& m) { m.patterns[0].At(1, 1).instrument = 3; }},
      {"loop past the sample's end", [](xm::Module& m) { m.instruments[0].samples[0].loopLength = 41; }},
      {"empty loop", [](xm::Module& m) { m.instruments[0].samples[0].loopLength = 0; }},
      {"sample volume above 64", [](xm::Module& m) { m.instruments[0].samples[0].volume = 65; }},
      {"note mapped to a missing sample", [](xm::Module& m) { m.instruments[0].noteSample[10] = 2; }},
      {"13 envelope points",
       [](xm::Module& m) {
         auto& points = m.instruments[0].volumeEnvelope.points;
         points.clear();
         // Thirteen points overflow the envelope's 12 slots.
         for (std::uint16_t i = 0; i < 13; ++i) points.push_back({static_cast<std::uint16_t>(i * 2), 32});
       }},
      {"envelope ticks going back",
       [](xm::Module& m) { m.instruments[0].volumeEnvelope.points[2].tick = 1; }},
      {"sustain point past the envelope",
       [](xm::Module& m) { m.instruments[0].volumeEnvelope.sustainPoint = 3; }},
      {"17 samples", [](xm::Module& m) { m.instruments[0].samples.resize(17, SawSample(true)); }},
      {"speed 0", [](xm::Module& m) { m.speed = 0; }},
      {"bpm 20", [](xm::Module& m) { m.bpm = 20; }},
  };
  // The unchanged module is valid, so each failure below comes from its one change.
  ASSERT_EQ(xm::Validate(SmallModule()), "");
  for (const InvalidCase& c : cases) {
    SCOPED_TRACE(c.what);
    xm::Module module = SmallModule();
    c.breakIt(module);
    EXPECT_NE(xm::Validate(module), "");
    // Encode refuses the same modules that Validate reports, rather than writing them.
    EXPECT_THROW(xm::Encode(module), std::invalid_argument);
  }
}

}  // namespace
