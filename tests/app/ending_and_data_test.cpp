// The way out of the game and the way in: ending the game saves what the current screen
// keeps, and broken data files stop the start with an error that names the file to repair.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "audio/game_sounds.h"
#include "tests/support/game_harness.h"

namespace {

constexpr int kYesX = 300, kAnswerY = 360;

void ClickAt(GameHarness& game, int x, int y) {
  game.PointerMove(x, y);
  game.Click(x, y);
}

// A game started afresh on the settings file another game left behind.
struct StartedAgain {
  explicit StartedAgain(const std::string& settings) : game(false) {
    game.form->SettingsPath = settings;
    started = game.Start();
  }
  GameHarness game;
  bool started = false;
};

enum class TEnding { YesClicked, StoppedFromOutside };

struct EndingCase {
  const char* name;
  TEnding ending;
};
void PrintTo(const EndingCase& c, std::ostream* os) {
  *os << c.name;
}
class EndingTheGame : public ::testing::TestWithParam<EndingCase> {};

// Options changed and the game ended from the options screen itself: the next start has them.
TEST_P(EndingTheGame, KeepsTheOptionsChangedOnTheScreenItEndsFrom) {
  GameHarness game;
  game.form->SetScreen(ScreenOptions);
  game.Frames(1);
  ClickAt(game, 230, 298);  // music "OFF"
  ClickAt(game, 240, 327);  // sound "OFF"
  for (char c : std::string("NORWAY")) {
    game.Key(static_cast<uint16_t>(c));
    game.form->TypeDelay = 0;  // the next key-down comes a few frames later
  }
  ASSERT_FALSE(game.form->GameMusic || game.form->GameSound);
  ASSERT_EQ(game.form->Edit1.Text, "NORWAY");

  if (GetParam().ending == TEnding::YesClicked) {
    game.form->CloseRequested();  // the window's close button
    ClickAt(game, kYesX, kAnswerY);
  } else {
    game.form->Terminate();  // the message loop stopped by a signal
  }
  ASSERT_TRUE(game.form->Terminated());
  EXPECT_TRUE(game.fakes.messages->errors.empty());

  StartedAgain again(game.form->SettingsPath);
  ASSERT_TRUE(again.started);
  EXPECT_FALSE(again.game.form->GameMusic);
  EXPECT_FALSE(again.game.form->GameSound);
  EXPECT_EQ(again.game.form->Edit1.Text, "NORWAY");
}

INSTANTIATE_TEST_SUITE_P(Endings, EndingTheGame,
                         ::testing::Values(EndingCase{"YesOnTheConfirmation", TEnding::YesClicked},
                                           EndingCase{"StoppedFromOutside",
                                                      TEnding::StoppedFromOutside}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EndingTheGameTwice, LeavesTheScreenOnce) {
  GameHarness game;
  game.form->SetScreen(ScreenOptions);
  game.form->CloseRequested();
  ClickAt(game, kYesX, kAnswerY);
  ASSERT_TRUE(game.form->Terminated());
  std::filesystem::remove(game.form->SettingsPath);
  game.form->Terminate();  // as the program's end does once the loop has stopped
  EXPECT_FALSE(std::filesystem::exists(game.form->SettingsPath));
}

// ---- broken data files ----

// A game folder whose Data/ is the built game's, file for file, except for the one file a
// case replaces.
class DataFolder {
 public:
  DataFolder() {
    std::filesystem::create_directories(folder_.path() / "Data");
    for (const auto& entry : std::filesystem::directory_iterator("Data"))
      std::filesystem::create_symlink(std::filesystem::absolute(entry.path()),
                                      folder_.path() / "Data" / entry.path().filename());
  }
  void Replace(const std::string& relative, const std::string& text) {
    std::filesystem::path path = folder_.path() / relative;
    std::filesystem::remove(path);
    std::ofstream(path) << text;
  }
  // The lines of a built list, without the item named `name`.
  static std::string ListWithout(const std::string& relative, const std::string& name) {
    std::ifstream in(relative);
    std::string line, text;
    while (std::getline(in, line))
      if (line.rfind(name + "\t", 0) != 0) text += line + "\n";
    return text;
  }
  std::string GameFolder() const { return folder_.path().string() + "/"; }

 private:
  TempFolder folder_;
};

struct DataCase {
  const char* name;
  const char* file;                // the file replaced, as the game names it
  std::string text;                // what it holds instead
  std::vector<std::string> named;  // what the error must name besides the file
};
void PrintTo(const DataCase& c, std::ostream* os) {
  *os << c.name;
}
class BrokenData : public ::testing::TestWithParam<DataCase> {};

TEST_P(BrokenData, StopsTheStartWithAnErrorNamingTheFile) {
  const DataCase& c = GetParam();
  DataFolder data;
  data.Replace(c.file, c.text);
  GameHarness game(false);
  game.form->GameFolder = data.GameFolder();
  EXPECT_FALSE(game.Start());
  ASSERT_EQ(game.fakes.messages->errors.size(), 1u);
  const std::string& error = game.fakes.messages->errors[0];
  EXPECT_NE(error.find(c.file), std::string::npos) << error;
  for (const std::string& word : c.named) EXPECT_NE(error.find(word), std::string::npos) << error;
  // No sound reached the player before the error: the start stopped at once.
  EXPECT_TRUE(game.fakes.waves->played.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenData,
    ::testing::Values(DataCase{"EmptyWaveList", "Data/Sound.dxw", "", {"boom"}},
                      DataCase{
                          "WaveListOfCommentsOnly", "Data/Sound.dxw", "# nothing here\n", {"boom"}},
                      DataCase{"WaveListWithoutViva",
                               "Data/Sound.dxw",
                               DataFolder::ListWithout("Data/Sound.dxw", "viva"),
                               {"'viva'"}},
                      DataCase{"EmptyMenuPictures", "Data/GraphicsMenu.dxg", "", {"no pictures"}},
                      DataCase{"MenuPicturesWithoutThePanel",
                               "Data/GraphicsMenu.dxg",
                               DataFolder::ListWithout("Data/GraphicsMenu.dxg", "menuPodmenu"),
                               {"'menuPodmenu'"}},
                      DataCase{"MenuPictureFileMissing",
                               "Data/GraphicsMenu.dxg",
                               "menu\tGraphicsMenu/no_such.png\t800\t600\t1\n",
                               {"no_such.png"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The race's pictures are loaded only when a race starts: a broken set is reported then,
// naming the file and the picture.
TEST(BrokenData, ARacePictureMissingIsNamedWithItsList) {
  DataFolder data;
  data.Replace("Data/GraphicsMain.dxg", DataFolder::ListWithout("Data/GraphicsMain.dxg", "fura"));
  GameHarness game(false);
  game.form->GameFolder = data.GameFolder();
  ASSERT_TRUE(game.Start());
  game.form->RaceState.Clan = 1;
  game.form->Guarded([&] { game.form->SetScreen(ScreenRace); });
  ASSERT_EQ(game.fakes.messages->errors.size(), 1u);
  const std::string& error = game.fakes.messages->errors[0];
  EXPECT_NE(error.find("Data/GraphicsMain.dxg"), std::string::npos) << error;
  EXPECT_NE(error.find("'fura'"), std::string::npos) << error;
}

// The built wave list holds every sound the game plays, so the check at start passes.
TEST(BrokenData, TheBuiltWaveListHoldsEverySoundTheGamePlays) {
  GameHarness game;
  EXPECT_TRUE(game.fakes.messages->errors.empty());
  for (std::string_view name : kGameSounds)
    EXPECT_TRUE(game.fakes.waves->Has(std::string(name))) << name;
}

// ---- the harness's own temporary folders ----

TEST(TestHarness, RemovesItsTemporaryFolderWithTheGame) {
  std::filesystem::path folder;
  {
    GameHarness game;
    folder = game.folder;
    game.form->SaveSettings();
    ASSERT_TRUE(std::filesystem::exists(folder / "Config.cfg"));
  }
  EXPECT_FALSE(std::filesystem::exists(folder));
  // Nor is any other folder of this program's harness left, a shared root included.
  const std::string mine = "afr-test-" + std::to_string(getpid()) + "-";
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::temp_directory_path()))
    EXPECT_NE(entry.path().filename().string().rfind(mine, 0), 0u) << entry.path();
}

}  // namespace
