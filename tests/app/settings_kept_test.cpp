// A settings file the start cannot use whole is the player's only copy of the table: the
// game runs on the defaults and never replaces it; a damaged one that reads whole is kept
// beside it before the game saves over it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "storage/settings_file.h"
#include "tests/support/file_text.h"
#include "tests/support/game_harness.h"
#include "tests/support/unprivileged.h"

namespace {

void WriteFile(const std::filesystem::path& path, const std::string& contents) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << contents;
}

SettingsData PlayersSettings() {
  SettingsData data;
  data.Sound = false;
  data.Country = "NL";
  data.PlayerName = "MARIJE";
  data.HighScores[0] = {"MARIJE", 91000};
  data.HighScores[1] = {"JOOST", 45000};
  return data;
}

// Leaves every screen that saves the settings file, as a player would in a short session.
void VisitTheSavingScreens(GameHarness& game) {
  for (int screen : {ScreenOptions, ScreenHighScores, ScreenMainMenu}) game.form->SetScreen(screen);
}

}  // namespace

TEST(SettingsKept, UnreadableFileKeepsItsBytesAndModeAndTheGameRunsOnTheDefaults) {
  GameHarness game(false);
  HandToUnprivileged(game.folder);
  const auto path = game.folder / "Config.cfg";
  const std::string contents = SettingsFileText(PlayersSettings());
  const std::string failures = RunUnprivileged([&] {
    std::string failed;
    WriteFile(path, contents);
    Check(::chmod(path.c_str(), 0) == 0, "chmod", failed);
    Check(game.Start(), "the start goes on", failed);
    Check(game.form->HighScores == DefaultHighScores, "the default table", failed);
    Check(game.form->GameSound, "the default sound setting", failed);
    VisitTheSavingScreens(game);
    const auto& errors = game.fakes.messages->errors;
    Check(errors.size() == 1, "one message, not " + std::to_string(errors.size()), failed);
    Check(!errors.empty() && errors[0].find("Permission denied") != std::string::npos &&
              errors[0].find("will not replace") != std::string::npos,
          "the message says why and that the file stays: " + (errors.empty() ? "" : errors[0]),
          failed);
    struct stat info {};
    Check(::stat(path.c_str(), &info) == 0 && (info.st_mode & 07777) == 0, "mode unchanged",
          failed);
    Check(::chmod(path.c_str(), 0600) == 0 && FileText(path) == contents, "bytes unchanged",
          failed);
    return failed;
  });
  EXPECT_EQ(failures, "");
}

TEST(SettingsKept, FileThatLosesEntriesWhenReadIsNeverReplaced) {
  const std::string whole = SettingsFileText(PlayersSettings());
  std::string cut;  // the first 12 lines only
  std::size_t at = 0;
  for (int line = 0; line < 12; ++line) at = whole.find('\n', at) + 1;
  cut = whole.substr(0, at);

  GameHarness game(false);
  const auto path = game.folder / "Config.cfg";
  WriteFile(path, cut);
  ASSERT_TRUE(game.Start());
  EXPECT_EQ(game.form->HighScores, DefaultHighScores);
  EXPECT_EQ(game.form->PlayerName, "");
  VisitTheSavingScreens(game);
  ASSERT_EQ(game.fakes.messages->errors.size(), 1u);
  EXPECT_NE(game.fakes.messages->errors[0].find("damaged"), std::string::npos);
  EXPECT_NE(game.fakes.messages->errors[0].find("will not replace"), std::string::npos);
  EXPECT_EQ(FileText(path), cut);
  EXPECT_FALSE(std::filesystem::exists(DamagedSettingsPath(path.string())));
}

TEST(SettingsKept, DamagedFileThatReadsWholeIsKeptBesideItThenSaved) {
  std::string damaged = SettingsFileText(PlayersSettings());
  for (std::size_t at = damaged.find('\r'); at != std::string::npos; at = damaged.find('\r'))
    damaged.erase(at, 1);  // the line ends lost their CR
  GameHarness game(false);
  const auto path = game.folder / "Config.cfg";
  WriteFile(path, damaged);
  testing::internal::CaptureStderr();
  ASSERT_TRUE(game.Start());
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find(DamagedSettingsPath(path.string())), std::string::npos) << said;
  EXPECT_TRUE(game.fakes.messages->errors.empty());
  EXPECT_EQ(game.form->HighScores, PlayersSettings().HighScores);
  EXPECT_EQ(FileText(DamagedSettingsPath(path.string())), damaged);
  // The start's save wrote what was read, in the game's own layout.
  EXPECT_EQ(FileText(path), SettingsFileText(PlayersSettings()));
}
