// The wave-list file: its fields, comments and line ends, and the faults it reports.
#include "platform/wave_list_file.h"

#include <gtest/gtest.h>

#include "audio_test_files.h"
#include "platform/game_error.h"

namespace {

// The text mixes CRLF and LF line ends, has a blank line, comment lines and a leading byte
// sequence before the first comment, and its last line has no line end; only the three item lines
// may become items.
TEST(WaveListFile, ReadsEveryFieldOfEveryItem) {
  const std::string text =
      "\xEF\xBB\xBF# a comment\r\n"
      "boom\tSound/boom.wav\t0\t4\t0\t0\t100\r\n"
      "\n"
      "police\tSound/siren one.wav\t1\t0\t22050\t-35\t60\n"
      "# trailing comment\n"
      "beep\tbeep.wav\t0\t1\t48000\t100\t0";
  // The second argument names the list in error messages; the items come from the text alone.
  const std::vector<WaveItemSettings> items = ParseWaveList(text, "list");
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].name, "boom");
  EXPECT_EQ(items[0].file, "Sound/boom.wav");
  EXPECT_FALSE(items[0].looped);
  EXPECT_EQ(items[0].mostPlaying, 4);
  EXPECT_EQ(items[0].frequency, 0);
  EXPECT_EQ(items[0].pan, 0);
  // Volume is the last field of a CRLF line, so reading 100 shows the carriage return was not left
  // in the field.
  EXPECT_EQ(items[0].volume, 100);
  EXPECT_EQ(items[1].name, "police");
  // A path containing a space stays whole, since only TABs separate fields.
  EXPECT_EQ(items[1].file, "Sound/siren one.wav");
  EXPECT_TRUE(items[1].looped);
  // A most-playing count of 0 is accepted; the output tests take it as no limit on copies.
  EXPECT_EQ(items[1].mostPlaying, 0);
  EXPECT_EQ(items[1].frequency, 22050);
  // Pan may be negative; the fault cases below refuse only values past -100 and 100.
  EXPECT_EQ(items[1].pan, -35);
  EXPECT_EQ(items[1].volume, 60);
  EXPECT_EQ(items[2].name, "beep");
  // The last line has no line end yet is still read, and its values sit at the accepted edges: pan
  // 100 and volume 0.
  EXPECT_EQ(items[2].frequency, 48000);
  EXPECT_EQ(items[2].pan, 100);
  EXPECT_EQ(items[2].volume, 0);
}

struct BrokenLine {
  const char* line;
  const char* complaint;
};

// Each parameter is one bad line and the phrase its message must contain.
class WaveListFaults : public testing::TestWithParam<BrokenLine> {};

TEST_P(WaveListFaults, NameTheLineAndTheFault) {
  const std::string text =
      std::string("# header\nok\tok.wav\t0\t0\t0\t0\t100\n") + GetParam().line + "\n";
  try {
    ParseWaveList(text, "Data/Sound.dxw");
    FAIL() << "accepted: " << GetParam().line;
  } catch (const GameError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("'Data/Sound.dxw', line 3"), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().complaint), std::string::npos) << message;
  }
}

// Space separators leave the whole line as one field; the last case ends in a TAB, so it still has
// seven fields, the last empty, and is refused for its volume rather than its field count; looped
// takes only 0 or 1, as 2 and yes fail.
INSTANTIATE_TEST_SUITE_P(
    Lines, WaveListFaults,
    testing::Values(BrokenLine{"boom\tSound/boom.wav\t0\t4\t0\t0",
                               "7 TAB-separated fields, found 6"},
                    BrokenLine{"boom Sound/boom.wav 0 4 0 0 100", "found 1"},
                    BrokenLine{"\tSound/boom.wav\t0\t4\t0\t0\t100", "empty name"},
                    BrokenLine{"boom\t\t0\t4\t0\t0\t100", "empty wav path"},
                    BrokenLine{"boom\tb.wav\t2\t4\t0\t0\t100", "looped"},
                    BrokenLine{"boom\tb.wav\tyes\t4\t0\t0\t100", "looped"},
                    BrokenLine{"boom\tb.wav\t0\t-1\t0\t0\t100", "most playing"},
                    BrokenLine{"boom\tb.wav\t0\t4x\t0\t0\t100", "most playing"},
                    BrokenLine{"boom\tb.wav\t0\t4\t500\t0\t100", "frequency"},
                    BrokenLine{"boom\tb.wav\t0\t4\t0\t101\t100", "pan"},
                    BrokenLine{"boom\tb.wav\t0\t4\t0\t-101\t100", "pan"},
                    BrokenLine{"boom\tb.wav\t0\t4\t0\t0\t101", "volume"},
                    BrokenLine{"boom\tb.wav\t0\t4\t0\t0\t", "volume"}));

// The message must contain the full path as it was given.
TEST(WaveListFile, MissingFileIsAGameErrorNamingIt) {
  audio_test::TempFolder folder;
  const std::string path = folder / "Data/Sound.dxw";
  try {
    ReadWaveListFile(path);
    FAIL() << "a missing wave list was read";
  } catch (const GameError& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
}

// A directory where the list should be must also be a GameError, not read as a list with no items.
TEST(WaveListFile, AFolderInPlaceOfTheListIsAGameError) {
  audio_test::TempFolder folder;
  std::filesystem::create_directories(folder.Path() / "Data/Sound.dxw");
  EXPECT_THROW(ReadWaveListFile(folder / "Data/Sound.dxw"), GameError);
}

// The same parsing through an actual file: a looped field of 1 reads as true and the other numbers
// come through.
TEST(WaveListFile, ReadsAFileFromDisk) {
  audio_test::TempFolder folder;
  audio_test::WriteText(folder / "list.dxw", "a\ta.wav\t1\t2\t0\t0\t50\n");
  const std::vector<WaveItemSettings> items = ReadWaveListFile(folder / "list.dxw");
  ASSERT_EQ(items.size(), 1u);
  EXPECT_TRUE(items[0].looped);
  EXPECT_EQ(items[0].mostPlaying, 2);
  EXPECT_EQ(items[0].volume, 50);
}

}  // namespace
