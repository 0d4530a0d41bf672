// The exit confirmation's answers on each screen where it opens, and the clear-table
// confirmation of the high-score screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "screens/dialogs.h"
#include "storage/settings_file.h"
#include "tests/menus/menu_test_support.h"

namespace {

constexpr int kYesX = 300, kNoX = 480, kAnswerY = 360;

struct ExitCase {
  const char* name;
  uint8_t screen;
  int32_t score;
  int answerX;
  bool terminates;
  uint8_t screenAfter;
};
class ExitAnswer : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ExitAnswer, ClosesTheConfirmationAndGoesWhereTheAnswerLeads) {
  const ExitCase& c = GetParam();
  GameHarness game;
  ShowScreen(game, c.screen);
  game.form->Score = c.score;
  game.form->GameMainExitClick();
  ASSERT_TRUE(game.form->GameMainExit);
  EXPECT_EQ(Alive<TMainExit>(game) + Alive<TMainExit_Word>(game), 2);
  game.fakes.waves->played.clear();

  ClickAt(game, c.answerX, kAnswerY);
  EXPECT_FALSE(game.form->GameMainExit);
  EXPECT_EQ(game.form->Terminated(), c.terminates);
  EXPECT_EQ(game.form->Screen, c.screenAfter);
  EXPECT_EQ(Alive<TMenu>(game), 0);
  // The click is heard before the confirmation's own closing sound.
  auto& played = game.fakes.waves->played;
  auto click = std::find(played.begin(), played.end(), "button_down");
  auto closing = std::find(played.begin(), played.end(), "after_pause");
  ASSERT_NE(click, played.end());
  ASSERT_NE(closing, played.end());
  EXPECT_LT(click, closing);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ExitAnswer,
    ::testing::Values(
        ExitCase{"MainMenuYes", ScreenMainMenu, 0, kYesX, true, ScreenMainMenu},
        ExitCase{"MainMenuNo", ScreenMainMenu, 0, kNoX, false, ScreenMainMenu},
        ExitCase{"HelpYes", ScreenHelp, 0, kYesX, true, ScreenHelp},
        ExitCase{"HelpNo", ScreenHelp, 0, kNoX, false, ScreenMainMenu},
        ExitCase{"OptionsNo", ScreenOptions, 0, 420, false, ScreenMainMenu},
        ExitCase{"HighScoresYes", ScreenHighScores, 0, kYesX, true, ScreenHighScores},
        ExitCase{"HighScoresNo", ScreenHighScores, 0, kNoX, false, ScreenMainMenu},
        // In the race Yes ends the race: the game-over screen only for a score above the
        // table's last entry (100 in the default table).
        ExitCase{"RaceYesWithAPlace", ScreenRace, 101, kYesX, false, ScreenGameOver},
        ExitCase{"RaceYesWithoutAPlace", ScreenRace, 100, kYesX, false, ScreenMainMenu}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExitAnswer, NoInTheRaceLetsItGoOn) {
  GameHarness game;
  ShowScreen(game, ScreenRace);
  game.form->RaceState.Driving = true;
  game.form->GameMainExitClick();
  EXPECT_FALSE(game.form->RaceState.Driving);
  game.form->MouseDown(TMouseButton::mbRight, 0, 0, 0);  // at (0, 0): nothing
  EXPECT_TRUE(game.form->GameMainExit);
  game.PointerMove(kNoX, kAnswerY);
  game.form->MouseDown(TMouseButton::mbRight, 0, kNoX, kAnswerY);  // any button answers
  EXPECT_FALSE(game.form->GameMainExit);
  EXPECT_TRUE(game.form->RaceState.Driving);
  EXPECT_EQ(game.form->Screen, ScreenRace);
}

TEST(ExitAnswer, AConfirmationLeftOpenOnTheMainMenuDoesNotFreezeTheNextRace) {
  GameHarness game;
  game.Key(vk::Escape);  // splash -> main menu
  game.Key(vk::Escape);  // opens the confirmation
  game.Key(vk::Return);  // clan choice, the confirmation's pictures gone with the menu
  ASSERT_EQ(game.form->Screen, ScreenClanChoice);
  ASSERT_TRUE(game.form->GameMainExit);
  game.PointerMove(120, 300);
  game.Click(120, 300);  // the Bulldogs
  ASSERT_EQ(game.form->Screen, ScreenRace);
  EXPECT_FALSE(game.form->GameMainExit);
  EXPECT_EQ(game.form->DXDraw.Caption(), "AsphaltFeudRiders");
  game.Frames(10);  // the intro goes on: the road scrolls under the truck
  EXPECT_TRUE(game.form->RaceState.IntroRunning);
  EXPECT_EQ(game.form->SpriteEngine.First<TSprite>()->Y, 30);
}

TEST(ExitAnswer, AConfirmationCarriedBackToTheMainMenuStaysVisible) {
  for (uint8_t screen : {ScreenHelp, ScreenOptions}) {
    GameHarness game;
    ShowScreen(game, screen);
    game.form->GameMainExitClick();
    game.Key(vk::Escape);
    ASSERT_EQ(game.form->Screen, ScreenMainMenu);
    ASSERT_TRUE(game.form->GameMainExit);
    EXPECT_EQ(game.form->SpriteEngine.CountOf<TMainExit>(), 1) << int(screen);
    EXPECT_EQ(game.form->SpriteEngine.CountOf<TMainExit_Word>(), 1);
    EXPECT_EQ(game.form->DXDraw.Cursor(), TCursorShape::crHandPoint);
  }
}

TEST(ExitAnswer, MenuScreensOtherThanTheMainMenuIgnoreTheRightButton) {
  GameHarness game;
  ShowScreen(game, ScreenHelp);
  game.form->GameMainExitClick();
  RightClickAt(game, kYesX, kAnswerY);
  EXPECT_FALSE(game.form->Terminated());
  EXPECT_TRUE(game.form->GameMainExit);
}

// ---- the clear-table confirmation ----

class ClearTable : public ::testing::Test {
 protected:
  void SetUp() override {
    game.form->HighScores[0] = THighScore{"ACE", 9000};
    game.form->SaveSettings();
    ShowScreen(game, ScreenHighScores);
    ClickAt(game, 100, 540);  // Clear
    ASSERT_TRUE(game.form->GameClearHighScore);
  }
  THighScoreTable Saved() {
    SettingsData read;
    EXPECT_TRUE(LoadSettingsFile(game.form->SettingsPath, read).Found);
    return read.HighScores;
  }
  void ExpectClosed() {
    EXPECT_FALSE(game.form->GameClearHighScore);
    EXPECT_EQ(Alive<TMenu>(game), 0);
    EXPECT_EQ(Alive<TMenuGame>(game), 0);
    EXPECT_EQ(game.form->Screen, ScreenHighScores);
  }
  GameHarness game;
};

TEST_F(ClearTable, OpensItsPicturesWithTheClick) {
  EXPECT_EQ(Alive<TClearHighScore>(game), 1);
  EXPECT_EQ(Alive<TClearHighScore_Word>(game), 1);
  EXPECT_EQ(Played(game, "button_down"), 1);
}

TEST_F(ClearTable, YesRestoresTheDefaultTableAndSavesIt) {
  ClickAt(game, kYesX, kAnswerY);
  ExpectClosed();
  EXPECT_EQ(game.form->HighScores, DefaultHighScores);
  EXPECT_EQ(Saved(), DefaultHighScores);
}

TEST_F(ClearTable, NoAndEscapeKeepTheTable) {
  ClickAt(game, kNoX, kAnswerY);
  ExpectClosed();
  EXPECT_EQ(game.form->HighScores[0].Name, "ACE");

  ClickAt(game, 100, 540);
  game.Key(vk::Escape);
  ExpectClosed();
  EXPECT_EQ(game.form->HighScores[0].Name, "ACE");
  EXPECT_EQ(Saved()[0].Name, "ACE");
}

TEST_F(ClearTable, WhileOpenThePointerMayLeaveThePanelAndTheColumnIsDead) {
  ClickAt(game, 600, 215);
  EXPECT_EQ(game.form->Screen, ScreenHighScores);
  EXPECT_TRUE(game.form->GameClearHighScore);
  ClickAt(game, 250, 540);  // Back waits for the answer
  EXPECT_EQ(game.form->Screen, ScreenHighScores);
}

TEST(HighScoreButtons, ViewOpensTheOnlineTableAndBackTheMainMenu) {
  GameHarness game;
  ShowScreen(game, ScreenHighScores);
  ClickAt(game, 470, 540);
  EXPECT_EQ(game.fakes.browser->opened,
            std::vector<std::string>{
                "http://afr-game.example.net/cgi/version.pl?prg=AsphaltFeudRiders&show&type=0"});
  ClickAt(game, 324, 554);
  EXPECT_EQ(game.form->Screen, ScreenMainMenu);
  EXPECT_EQ(Played(game, "button_down"), 2);
}

}  // namespace
