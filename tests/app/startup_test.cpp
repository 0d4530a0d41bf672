/*
 * A started game is on the splash screen with no errors, has written its settings file, uses the
 * Arial font and has loaded the wave list exactly once.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/game_harness.h"

TEST(StartUp, EntersSplashAndWritesTheSettingsFile) {
  GameHarness game;
  EXPECT_EQ(game.form->Screen, ScreenSplash);
  EXPECT_TRUE(std::filesystem::exists(game.folder / "Config.cfg"));
  EXPECT_TRUE(game.fakes.messages->errors.empty());
  EXPECT_EQ(game.form->TextFontName, "Arial");
  EXPECT_EQ(game.fakes.waves->loads, 1);
}
