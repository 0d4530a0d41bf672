/*
 * Tests the settings file: 25 lines, each ended by CR LF and each holding the text code of one
 * value. The lines come in the order full screen, music, sound, country and player name, then a
 * name line and a score line for each table entry. Saving pads text and scores with % to a
 * multiple of five characters, and loading strips the padding and reads leniently. Missing or
 * unusable lines lead to fixed results, and full screen is reported through SwitchFullScreen
 * instead of being set. CheckSettingsText sorts contents into intact, damaged but readable, and
 * unusable, and a damaged file's bytes can be kept beside it.
 */
#include "storage/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <map>
#include <string>
#include <vector>

#include "storage/text_code.h"
#include "tests/storage/temp_folder.h"
#include "tests/support/unprivileged.h"

using namespace std::string_literals;

namespace {

// Splits only on CR LF. A trailing piece without CR LF gets "<no CR LF>" appended, so a missing
// final line end shows up in comparisons. Empty contents give no lines at all.
std::vector<std::string> RawLines(const std::string& contents) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < contents.size()) {
    const auto end = contents.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(contents.substr(start) + "<no CR LF>");
      break;
    }
    lines.push_back(contents.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::string Line(std::string_view text) { return EncodeText(text) + "\r\n"; }

// A file up to the highest line number given, each given line the code of its text (already
// padded where it should be), the others empty.
std::string FileOf(const std::map<int, std::string>& texts) {
  std::string out;
  const int count = texts.empty() ? 0 : texts.rbegin()->first;
  for (int number = 1; number <= count; ++number) {
    const auto text = texts.find(number);
    // A line that is not in the map becomes an empty line and not an encoded empty text.
    out += text == texts.end() ? "\r\n" : Line(text->second);
  }
  return out;
}

// Values chosen to reach the edges: both int32_t extremes, zero and a negative score, a name with
// a byte above 127, a name containing %, and a ten-character name that needs no padding.
SettingsData SomeSettings() {
  SettingsData data;
  data.FullScreen = true;
  data.Music = false;
  data.Sound = true;
  data.Country = "DE";
  data.PlayerName = "ALICEabc12";
  data.HighScores = {{
      {"ALICEabc12", INT32_MAX},
      {"B", 4000},
      {"C\xe4sar", 3000},
      {"ANONYMOUS", 2500},
      {"A%B", 2000},
      {"ANONYMOUS", 1000},
      {"ANONYMOUS", 500},
      {"Z", 0},
      {"ANONYMOUS", -7},
      {"LAST", INT32_MIN},
  }};
  return data;
}

}  // namespace

TEST(SettingsFile, SavedAndReloadedGivesBackTheSameSettings) {
  std::vector<SettingsData> cases;
  cases.push_back(SettingsData{});
  cases.push_back(SomeSettings());
  SettingsData quiet = SomeSettings();
  quiet.FullScreen = false;
  quiet.Sound = false;
  quiet.Country = "ABCDEFGHIJ";
  quiet.PlayerName = "";
  cases.push_back(quiet);

  // Each case is saved into its own folder and read back through the file itself, not just through
  // the text.
  for (const SettingsData& saved : cases) {
    TempFolder folder;
    const std::string path = folder / SettingsFile;
    ASSERT_EQ(SaveSettingsFile(path, saved), std::nullopt);

    // Read onto what the form holds at start: defaults, sound and music on, full screen off.
    SettingsData read;
    // "OLD" must be overwritten. The quiet case's empty player name shows that an empty saved
    // field clears the old value instead of keeping it.
    read.Country = "OLD";
    read.PlayerName = "OLD";
    const SettingsLoadResult result = LoadSettingsFile(path, read);
    EXPECT_TRUE(result.Found);
    EXPECT_EQ(result.Problem, "");
    EXPECT_EQ(result.SwitchFullScreen, saved.FullScreen);
    // Loading never sets FullScreen, so the switch result is copied in before comparing the whole
    // settings.
    read.FullScreen = result.SwitchFullScreen;
    EXPECT_EQ(read, saved);
  }
}

TEST(SettingsFile, LayoutOfTheDefaultFile) {
  TempFolder folder;
  const std::string path = folder / SettingsFile;
  ASSERT_EQ(SaveSettingsFile(path, SettingsData{}), std::nullopt);
  const std::vector<std::string> lines = RawLines(ReadWholeFile(path));
  // 25 lines: three flags, country and name, then ten pairs of name and score.
  ASSERT_EQ(lines.size(), 25u);

  EXPECT_EQ(lines[0].size(), 8u);  // "false"
  EXPECT_EQ(lines[1].size(), 7u);  // "true"
  EXPECT_EQ(lines[2].size(), 7u);
  EXPECT_EQ(DecodeText(lines[0]), "false");
  EXPECT_EQ(DecodeText(lines[1]), "\0true"s);
  // An empty text is stored as an empty line, with no code symbols.
  EXPECT_EQ(lines[3], "");  // empty country
  EXPECT_EQ(lines[4], "");  // empty name
  for (int i = 0; i < 10; ++i) {
    // Entry names sit on the even indexes 6, 8, … 24 of the file and scores on the odd ones,
    // starting with index 6 and index 7.
    EXPECT_EQ(lines[5 + 2 * i].size(), 16u) << "entry " << i + 1;  // "ANONYMOUS%"
    EXPECT_EQ(DecodeText(lines[5 + 2 * i]), "ANONYMOUS%");
    EXPECT_EQ(lines[6 + 2 * i].size(), 8u) << "entry " << i + 1;  // "3000%", "500%%"...
  }
  EXPECT_EQ(DecodeText(lines[6]), "3000%");
  EXPECT_EQ(DecodeText(lines[24]), "100%%");
}

TEST(SettingsFile, CountryAndNameArePaddedWithPercent) {
  struct Case {
    std::string text;
    std::string stored;  // the decoded line
  };
  const std::vector<Case> cases = {
      {"DE", "DE%%%"}, {"ABCDEFGHIJ", "ABCDEFGHIJ"}, {"", ""}, {"BOB", "BOB%%"}};
  for (const Case& c : cases) {
    SettingsData data;
    data.Country = c.text;
    data.PlayerName = c.text;
    const std::vector<std::string> lines = RawLines(SettingsFileText(data));
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(DecodeText(lines[3]), c.stored) << c.text;
    EXPECT_EQ(DecodeText(lines[4]), c.stored) << c.text;
    if (c.text.empty()) {
      EXPECT_EQ(lines[3], "");
    }
  }
}

TEST(SettingsFile, ShortAndGarbledFiles) {
  // One encoded "false" line with its CR LF, used to build the cases below.
  const std::string falseLine = Line("false");
  struct Case {
    const char* what;
    std::string contents;
    bool switchFullScreen;
    bool music, sound;
    std::string country, name;
    THighScore first, last;
  };
  const THighScore defaultFirst = DefaultHighScores[0];
  const THighScore defaultLast = DefaultHighScores[9];
  const std::vector<Case> cases = {
      {"empty file", "", true, true, true, "", "", defaultFirst, defaultLast},
      {"only line 1", falseLine, false, true, true, "", "", defaultFirst, defaultLast},
      {"empty first line", "\r\n" + falseLine + falseLine, true, false, false, "", "", defaultFirst,
       defaultLast},
      {"no CR", EncodeText("false") + "\n" + EncodeText("false") + "\n", false, false, true, "", "",
       defaultFirst, defaultLast},
      {"last line without line end", falseLine + falseLine + EncodeText("false"), false, false,
       false, "", "", defaultFirst, defaultLast},
      {"lower case and blanks inside the lines",
       "ab " + EncodeText("false").insert(3, " xyz ") + "\r\n" + falseLine + falseLine +
           EncodeText("DE%%%").insert(2, "\t") + "\r\n",
       false, false, false, "DE", "", defaultFirst, defaultLast},
      {"flags other than false", FileOf({{1, "FALSE"}, {2, "true"}, {3, "no"}}), true, true, true,
       "", "", defaultFirst, defaultLast},
      {"whole file",
       FileOf({{1, "false"},
               {2, "false"},
               {3, "true"},
               {4, "DE%%%"},
               {5, "BOB%%"},
               {6, "ACE%%"},
               {7, "9000%"},
               {24, "TAIL%"},
               {25, "-5%%%"}}),
       false,
       false,
       true,
       "DE",
       "BOB",
       {"ACE", 9000},
       {"TAIL", -5}},
      {"nothing but percent",
       FileOf({{1, "false"}, {4, "%%%%%"}, {5, "%%%%%"}, {6, "%%%%%"}, {7, "%%%%%"}}), false, true,
       true, "", "", defaultFirst, defaultLast},
      {"scores that are no whole numbers", FileOf({{1, "false"}, {7, "12a4%"}, {25, "1.5%%"}}),
       false, true, true, "", "", defaultFirst, defaultLast},
      {"scores beyond 32 bits",
       FileOf({{1, "false"}, {7, "2147483648%%%%%"}, {25, "-2147483649%%%%"}}), false, true, true,
       "", "", defaultFirst, defaultLast},
      {"scores at the ends of 32 bits",
       FileOf({{1, "false"}, {7, "2147483647%%%%%"}, {25, "-2147483648%%%%"}}),
       false,
       true,
       true,
       "",
       "",
       {"ANONYMOUS", INT32_MAX},
       {"ANONYMOUS", INT32_MIN}},
      // Without the bound the blanks would be skipped and the line would read "false".
      {"a line too long to be ours",
       EncodeText("false") + std::string(MaxSettingsLineLength, ' ') + "\r\n" + falseLine +
           falseLine,
       true, false, false, "", "", defaultFirst, defaultLast},
      {"binary junk without symbols or line ends", "\x01\x02\xff\xfe\r\x80 abc%"s + "\0\0\0"s, true,
       true, true, "", "", defaultFirst, defaultLast},
  };
  for (const Case& c : cases) {
    // Country and name start as "OLD" so the cases show that missing lines clear them and do not
    // keep them.
    SettingsData data;
    data.Country = "OLD";
    data.PlayerName = "OLD";
    const SettingsLoadResult result = ApplySettingsText(c.contents, data);
    EXPECT_EQ(result.SwitchFullScreen, c.switchFullScreen) << c.what;
    // Applying the text never touches FullScreen: a wish for full screen comes back only in
    // SwitchFullScreen.
    EXPECT_FALSE(data.FullScreen) << c.what;
    EXPECT_EQ(data.Music, c.music) << c.what;
    EXPECT_EQ(data.Sound, c.sound) << c.what;
    EXPECT_EQ(data.Country, c.country) << c.what;
    EXPECT_EQ(data.PlayerName, c.name) << c.what;
    EXPECT_EQ(data.HighScores[0], c.first) << c.what;
    EXPECT_EQ(data.HighScores[9], c.last) << c.what;
    for (int i = 1; i < 9; ++i) EXPECT_EQ(data.HighScores[i], DefaultHighScores[i]) << c.what;
  }
}

// With no file, Found is false, there is no problem text and the data is not touched at all.
TEST(SettingsFile, NoFileChangesNothing) {
  TempFolder folder;
  SettingsData data = SomeSettings();
  const SettingsLoadResult result = LoadSettingsFile(folder / SettingsFile, data);
  EXPECT_FALSE(result.Found);
  EXPECT_FALSE(result.SwitchFullScreen);
  EXPECT_EQ(result.Problem, "");
  EXPECT_EQ(data, SomeSettings());
}

TEST(SettingsFile, SomethingUnreadableInItsPlaceChangesNothing) {
  struct Case {
    const char* what;
    void (*make)(const std::string& path);
  };
  // A folder, a pipe and a symbolic link that points to itself. A plain open of the pipe for
  // reading would wait for a writer, so the load must finish without one.
  const std::vector<Case> cases = {
      {"a folder", [](const std::string& path) { ::mkdir(path.c_str(), 0755); }},
      {"a pipe", [](const std::string& path) { ::mkfifo(path.c_str(), 0644); }},
      {"a link to itself", [](const std::string& path) { EXPECT_EQ(::symlink(path.c_str(), path.c_str()), 0); }},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    const std::string path = folder / SettingsFile;
    c.make(path);
    SettingsData data = SomeSettings();
    const SettingsLoadResult result = LoadSettingsFile(path, data);
    // Something is found at the path, but it cannot be read: the problem text must name the file,
    // and none of the settings change.
    EXPECT_TRUE(result.Found) << c.what;
    EXPECT_NE(result.Problem.find(SettingsFile), std::string::npos)
        << c.what << ": " << result.Problem;
    EXPECT_FALSE(result.SwitchFullScreen) << c.what;
    EXPECT_EQ(data, SomeSettings()) << c.what;
  }
}

TEST(SettingsFile, HugeFileIsReadOnlyUpToTheBound) {
  TempFolder folder;
  const std::string path = folder / SettingsFile;
  SettingsData saved = SomeSettings();
  // Our 25 lines followed by megabytes of junk, with and without line ends.
  std::string contents = SettingsFileText(saved);
  // Junk longer than the read bound comes after the 25 lines, first as one line and then as bare
  // line ends. Only the first MaxSettingsFileBytes count, and they hold all of the saved lines.
  contents += std::string(3 * MaxSettingsFileBytes, 'Q');
  contents += "\r\n" + std::string(MaxSettingsFileBytes, '\n');
  WriteWholeFile(path, contents);

  SettingsData read;
  const SettingsLoadResult result = LoadSettingsFile(path, read);
  EXPECT_EQ(result.Problem, "");
  read.FullScreen = result.SwitchFullScreen;
  EXPECT_EQ(read, saved);

  // A file that is nothing but one endless line: nothing of it is a line, so all lines are
  // missing (full screen, empty fields, default table).
  WriteWholeFile(path, std::string(2 * MaxSettingsFileBytes, '7'));
  SettingsData junk = SomeSettings();
  const SettingsLoadResult junkResult = LoadSettingsFile(path, junk);
  // Every line is missing, so full screen is asked for and the country becomes empty. The table
  // keeps what `junk` held before, so missing entries leave the table unchanged.
  EXPECT_TRUE(junkResult.SwitchFullScreen);
  EXPECT_EQ(junk.Country, "");
  EXPECT_EQ(junk.HighScores, SomeSettings().HighScores);
}

TEST(SettingsFile, LineCutByTheBoundReadsAsMissing) {
  TempFolder folder;
  const std::string path = folder / SettingsFile;
  // Line 1 "false"; line 2 too long to be ours; line 3 "false" followed by blanks (which the
  // decoding skips) across the bound. Line 3 is only partly read, so it counts as missing.
  std::string contents = Line("false");
  contents += std::string(MaxSettingsFileBytes - 110, 'Z') + "\r\n";
  ASSERT_LT(contents.size() + 20, MaxSettingsFileBytes);
  contents += EncodeText("false") + std::string(200, ' ') + "\r\n";
  ASSERT_GT(contents.size(), MaxSettingsFileBytes);
  WriteWholeFile(path, contents);
  SettingsData data;
  const SettingsLoadResult result = LoadSettingsFile(path, data);
  EXPECT_EQ(result.Problem, "");
  EXPECT_FALSE(result.SwitchFullScreen);
  EXPECT_TRUE(data.Music);
  EXPECT_TRUE(data.Sound);
}

TEST(SettingsFile, FileWithoutReadPermissionChangesNothing) {
  TempFolder folder;
  // The test runs as an unprivileged user because a privileged one could read the file despite
  // mode 0.
  HandToUnprivileged(folder.path());
  const std::string path = folder / SettingsFile;
  const std::string failures = RunUnprivileged([&] {
    std::string failed;
    WriteWholeFile(path, SettingsFileText(SettingsData{}));
    Check(::chmod(path.c_str(), 0) == 0, "chmod", failed);
    SettingsData data = SomeSettings();
    const SettingsLoadResult result = LoadSettingsFile(path, data);
    Check(result.Found, "found", failed);
    // The problem text carries the system's text for EACCES, and the file is treated as unusable
    // with nothing applied.
    Check(result.Problem.find("Permission denied") != std::string::npos,
          "problem: " + result.Problem, failed);
    Check(result.Condition == SettingsCondition::Unusable, "unusable", failed);
    Check(data == SomeSettings(), "nothing applied", failed);
    return failed;
  });
  EXPECT_EQ(failures, "");
}

// Whether replacing a file by what was read of it would lose anything.
TEST(SettingsFile, ConditionOfTheContents) {
  const std::string intact = SettingsFileText(SomeSettings());
  auto replaced = [&](std::string from, std::string to) {
    // Replaces every match. Moving past the inserted text keeps a replacement that itself contains
    // `from`, like " x\r\n", from being matched again without end.
    std::string text = intact;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
      text.replace(at, from.size(), to), at += to.size();
    return text;
  };
  const std::vector<std::string> lines = RawLines(intact);
  std::string scoreFlipped = intact;
  // The first score line: its first symbol becomes one that decodes to no digit.
  const std::size_t firstScore = intact.find(lines[6]);
  scoreFlipped[firstScore] = scoreFlipped[firstScore] == 'Z' ? 'Y' : 'Z';
  std::string nameEmptied = intact;
  // Deleting the code of the second entry's name leaves an empty line where a name must be.
  nameEmptied.erase(intact.find(lines[7]), lines[7].size());
  std::string cutAfter12;
  for (int i = 0; i < 12; ++i) cutAfter12 += lines[i] + "\r\n";

  // Damaged covers contents that are still read whole but are not the bytes a save would write: a
  // lost CR, stray blanks or lower case, an extra line, or a flag that is neither true nor false.
  // Unusable covers contents where some value cannot be read back: a bad score, an empty name,
  // missing lines, lost line ends, an empty text, or a length past the bound.
  const struct {
    const char* what;
    std::string contents;
    SettingsCondition expected;
  } cases[] = {
      {"as saved", intact, SettingsCondition::Intact},
      {"the defaults as saved", SettingsFileText(SettingsData{}), SettingsCondition::Intact},
      {"CR lost", replaced("\r\n", "\n"), SettingsCondition::Damaged},
      {"blanks and lower case", replaced("\r\n", " x\r\n"), SettingsCondition::Damaged},
      {"a line too many", intact + "\r\n", SettingsCondition::Damaged},
      {"a flag neither true nor false", EncodeText("maybe") + intact.substr(intact.find('\n') - 1),
       SettingsCondition::Damaged},
      {"a score not a number", scoreFlipped, SettingsCondition::Unusable},
      {"a name line empty", nameEmptied, SettingsCondition::Unusable},
      {"cut after line 12", cutAfter12, SettingsCondition::Unusable},
      {"all line ends lost", replaced("\r\n", ""), SettingsCondition::Unusable},
      {"empty", "", SettingsCondition::Unusable},
      {"past the bound", intact + std::string(MaxSettingsFileBytes, ' '),
       SettingsCondition::Unusable},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CheckSettingsText(c.contents), c.expected) << c.what;
}

TEST(SettingsFile, DamagedFileIsReadLenientlyAndItsOriginalKeptBesideIt) {
  TempFolder folder;
  const std::string path = folder / SettingsFile;
  std::string damaged = SettingsFileText(SomeSettings());
  // Removing the first CR leaves a file that is damaged but still fully readable.
  damaged.erase(damaged.find('\r'), 1);
  WriteWholeFile(path, damaged);
  SettingsData data;
  const SettingsLoadResult result = LoadSettingsFile(path, data);
  EXPECT_EQ(result.Condition, SettingsCondition::Damaged);
  EXPECT_EQ(data.HighScores, SomeSettings().HighScores);
  // Contents holds the raw bytes as read, which is what gets written to the copy beside the file.
  EXPECT_EQ(result.Contents, damaged);

  // A copy kept earlier is replaced by the newer one, whole.
  WriteWholeFile(DamagedSettingsPath(path), "an older damaged copy");
  // The copy goes to the file's path with ".damaged" added. It replaces the older copy entirely
  // and leaves the damaged original where it is.
  ASSERT_EQ(KeepDamagedSettings(path, result.Contents), std::nullopt);
  EXPECT_EQ(DamagedSettingsPath(path), path + ".damaged");
  EXPECT_EQ(ReadWholeFile(DamagedSettingsPath(path)), damaged);
  EXPECT_EQ(ReadWholeFile(path), damaged);
}
