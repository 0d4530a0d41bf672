// Where the game reads its data and keeps its settings: beside the program when its Data
// folder lies there, otherwise the install's data folder with the settings in the player's
// XDG configuration folder; and the settings folder that the first save creates.
#include "app/game_paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "tests/support/game_harness.h"

namespace fs = std::filesystem;

namespace {

EnvironmentReader Environment(std::map<std::string, std::string> values) {
  return [values](const std::string& name) -> std::optional<std::string> {
    auto found = values.find(name);
    if (found == values.end()) return std::nullopt;
    return found->second;
  };
}

unsigned ModeOf(const fs::path& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return info.st_mode & 0777;
}

TEST(GamePaths, TheSettingsOfAnInstalledGameFollowXdgConfigHome) {
  const struct {
    const char* name;
    std::map<std::string, std::string> environment;
    const char* expected;
  } cases[] = {
      {"unset", {}, "/home/ann/.config/asphalt-feud-riders/Config.cfg"},
      {"set", {{"XDG_CONFIG_HOME", "/srv/conf"}}, "/srv/conf/asphalt-feud-riders/Config.cfg"},
      {"set with a slash",
       {{"XDG_CONFIG_HOME", "/srv/conf/"}},
       "/srv/conf/asphalt-feud-riders/Config.cfg"},
      {"empty", {{"XDG_CONFIG_HOME", ""}}, "/home/ann/.config/asphalt-feud-riders/Config.cfg"},
      {"relative",
       {{"XDG_CONFIG_HOME", "conf"}},
       "/home/ann/.config/asphalt-feud-riders/Config.cfg"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(InstalledSettingsPath(Environment(c.environment), "/home/ann"), c.expected) << c.name;
}

TEST(GamePaths, DataBesideTheProgramWinsOverTheInstalledDataFolder) {
  TempFolder root;
  const fs::path program = root.path() / "prefix/games";
  const fs::path installed = root.path() / "prefix/share/asphalt-feud-riders";
  fs::create_directories(program);
  const auto environment = Environment({{"XDG_CONFIG_HOME", "/x"}});
  const std::string programFolder = program.string() + "/";
  const std::string installedFolder = installed.string() + "/";

  // Neither holds data: the program's folder, so the first failing read names it.
  TGamePaths paths =
      FindGamePaths(program, program / "../share/asphalt-feud-riders", environment, "/home/ann");
  EXPECT_EQ(paths.GameFolder, programFolder);
  EXPECT_EQ(paths.SettingsPath, programFolder + "Config.cfg");
  EXPECT_FALSE(paths.Installed);

  // Installed: the data folder found through the relative path, the settings in XDG.
  fs::create_directories(installed / "Data");
  paths =
      FindGamePaths(program, program / "../share/asphalt-feud-riders", environment, "/home/ann");
  EXPECT_EQ(paths.GameFolder, installedFolder);
  EXPECT_EQ(paths.SettingsPath, "/x/asphalt-feud-riders/Config.cfg");
  EXPECT_TRUE(paths.Installed);

  // A Data folder beside the program (the build folder, a portable copy) wins, and the
  // settings stay beside it.
  fs::create_directories(program / "Data");
  paths =
      FindGamePaths(program, program / "../share/asphalt-feud-riders", environment, "/home/ann");
  EXPECT_EQ(paths.GameFolder, programFolder);
  EXPECT_EQ(paths.SettingsPath, programFolder + "Config.cfg");
  EXPECT_FALSE(paths.Installed);
}

TEST(GamePaths, TheBuiltProgramFindsItsDataBesideItself) {
  // The test programs run in the built game folder, beside the built game and its data.
  const TGamePaths paths = FindGamePaths(fs::current_path(), fs::current_path() / "nowhere",
                                         Environment({}), "/home/ann");
  EXPECT_TRUE(fs::exists(paths.GameFolder + "Data/GraphicsMenu.dxg"));
  EXPECT_EQ(paths.SettingsPath, paths.GameFolder + "Config.cfg");
}

TEST(GamePaths, AFolderForTheSettingsIsCreatedForTheOwnerOnly) {
  TempFolder root;
  const fs::path file = root.path() / "home/.config/asphalt-feud-riders/Config.cfg";
  CreateFolderFor(file.string());
  EXPECT_TRUE(fs::is_directory(file.parent_path()));
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(ModeOf(file.parent_path()), 0700u);
  EXPECT_EQ(ModeOf(root.path() / "home/.config"), 0700u);
  // An existing folder keeps its mode.
  fs::permissions(file.parent_path(),
                  fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  CreateFolderFor(file.string());
  EXPECT_EQ(ModeOf(file.parent_path()), 0750u);
}

TEST(GamePaths, TheFirstStartCreatesTheSettingsFolderAndReadsDataBelowTheGameFolder) {
  GameHarness game(false);
  const fs::path settings = game.folder / "xdg/asphalt-feud-riders/Config.cfg";
  game.form->SettingsPath = settings.string();
  game.form->GameFolder = fs::current_path().string() + "/";
  ASSERT_TRUE(game.Start());
  EXPECT_TRUE(game.fakes.messages->errors.empty());
  EXPECT_TRUE(fs::is_regular_file(settings));
  EXPECT_EQ(game.form->ImageList.LoadedFrom(), game.form->GameFolder + "Data/GraphicsMenu.dxg");
  game.form->SetScreen(ScreenMainMenu);
  ASSERT_FALSE(game.fakes.music->loaded.empty());
  EXPECT_EQ(game.fakes.music->loaded.back(), game.form->GameFolder + "Music/Menu.xm");
}

TEST(GamePaths, ASettingsFolderThatCannotBeMadeIsReportedBySaving) {
  GameHarness game(false);
  std::ofstream(game.folder / "blocker") << "a file where a folder should be";
  game.form->SettingsPath = (game.folder / "blocker/asphalt-feud-riders/Config.cfg").string();
  EXPECT_TRUE(game.Start());
  ASSERT_EQ(game.fakes.messages->errors.size(), 1u);
  EXPECT_NE(game.fakes.messages->errors[0].find("Config.cfg"), std::string::npos);
}

}  // namespace
