// The WAV reader: the formats of our sounds, chunk walking, and the faults it reports.
#include "platform/wav_file.h"

#include <gtest/gtest.h>

#include "audio_test_files.h"
#include "platform/game_error.h"

namespace {

using audio_test::BuildWav;
using audio_test::WavLayout;

// Only the rate and data are set, yet the expected result is mono with the same values back, so
// the layout's other fields default to one channel of 16-bit PCM; the five samples include both
// extremes, so sign and range must survive decoding.
TEST(WavFile, Decodes16BitMono) {
  WavLayout layout;
  layout.rate = 22050;
  layout.data = audio_test::Pcm16({0, 1, -1, 32767, -32768});
  const WavData wav = DecodeWav(BuildWav(layout), "t");
  EXPECT_EQ(wav.rate, 22050);
  EXPECT_EQ(wav.channels, 1);
  EXPECT_EQ(wav.samples, (std::vector<std::int16_t>{0, 1, -1, 32767, -32768}));
  // Frames counts groups of one sample per channel, so with one channel it equals the five
  // samples.
  EXPECT_EQ(wav.Frames(), 5u);
}

// The expected values are (byte - 128) * 256: 128 gives 0, 0 gives -32768, 255 gives 127 * 256 =
// 32512 and 129 gives 256.
TEST(WavFile, Widens8BitStereoAroundTheMiddle) {
  WavLayout layout;
  layout.channels = 2;
  layout.bits = 8;
  layout.data = {128, 0, 255, 129};
  const WavData wav = DecodeWav(BuildWav(layout), "t");
  EXPECT_EQ(wav.channels, 2);
  EXPECT_EQ(wav.samples, (std::vector<std::int16_t>{0, -32768, 127 * 256, 256}));
  // Four samples over two channels make two frames.
  EXPECT_EQ(wav.Frames(), 2u);
}

// The extra chunk holds three bytes, an odd size, so one pad byte follows it; the data only reads
// back as 5 and -5 if that byte is skipped too.
TEST(WavFile, SkipsOtherChunksIncludingTheirPadByte) {
  WavLayout layout;
  layout.extraChunk = std::make_pair(std::string("LIST"), std::vector<std::uint8_t>{1, 2, 3});
  layout.data = audio_test::Pcm16({5, -5});
  const WavData wav = DecodeWav(BuildWav(layout), "t");
  EXPECT_EQ(wav.samples, (std::vector<std::int16_t>{5, -5}));
}

// Three 16-bit samples in stereo are one whole frame and half of another; the lone third sample is
// dropped rather than kept.
TEST(WavFile, DropsAnIncompleteLastFrame) {
  WavLayout layout;
  layout.channels = 2;
  layout.data = audio_test::Pcm16({1, 2, 3});
  EXPECT_EQ(DecodeWav(BuildWav(layout), "t").samples, (std::vector<std::int16_t>{1, 2}));
}

// One input that must be refused: a label for failure output, its bytes, and a phrase its error
// message must contain.
struct BrokenWav {
  const char* label;
  std::vector<std::uint8_t> bytes;
  const char* complaint;
};

std::vector<BrokenWav> BrokenWavs() {
  WavLayout compressed;
  compressed.formatTag = 3;
  compressed.data = audio_test::Pcm16({0, 0});
  WavLayout wide;
  wide.bits = 24;
  WavLayout surround;
  surround.channels = 6;
  WavLayout four;
  four.data = audio_test::Pcm16({1, 2, 3, 4});
  std::vector<std::uint8_t> truncated = BuildWav(four);
  // Dropping the last three bytes leaves fewer data bytes than the data chunk declares, which must
  // be reported as a read past the end.
  truncated.resize(truncated.size() - 3);
  std::vector<std::uint8_t> noData = BuildWav(WavLayout{});
  noData.resize(noData.size() - 8);  // cut the empty data chunk's header
  return {
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a RIFF WAVE"},
      {"empty", {}, "not a RIFF WAVE"},
      {"float samples", BuildWav(compressed), "uncompressed PCM"},
      {"24 bits", BuildWav(wide), "8 or 16 bits"},
      {"six channels", BuildWav(surround), "mono or stereo"},
      {"cut short", truncated, "past the end"},
      {"no data", noData, "no data chunk"},
  };
}

// ADD_FAILURE rather than FAIL lets the loop go on to the remaining cases, and each message must
// name both the path given and its own fault.
TEST(WavFile, RejectsWhatItCannotPlayNamingTheFile) {
  for (const BrokenWav& broken : BrokenWavs()) {
    try {
      DecodeWav(broken.bytes, "Data/Sound/x.wav");
      ADD_FAILURE() << broken.label << " was accepted";
    } catch (const GameError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("Data/Sound/x.wav"), std::string::npos)
          << broken.label << ": " << message;
      EXPECT_NE(message.find(broken.complaint), std::string::npos)
          << broken.label << ": " << message;
    }
  }
}

TEST(WavFile, MissingFileIsAGameError) {
  audio_test::TempFolder folder;
  EXPECT_THROW(ReadWavFile(folder / "none.wav"), GameError);
  // A path that names a folder must fail the same way as a path to nothing.
  EXPECT_THROW(ReadWavFile(folder.Path().string()), GameError);  // a folder
}

}  // namespace
