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

// Escape on a sub-screen answers an open confirmation as its No would: the main menu, with
// the confirmation closed rather than carried over without its pictures.
TEST(ExitAnswer, EscapeOnASubScreenClosesTheConfirmationWithTheScreen) {
  for (uint8_t screen : {ScreenHelp, ScreenOptions, ScreenHighScores}) {
    GameHarness game;
    ShowScreen(game, screen);
    game.form->CloseRequested();
    ASSERT_TRUE(game.form->GameMainExit);
    game.Key(vk::Escape);
    ASSERT_EQ(game.form->Screen, ScreenMainMenu) << int(screen);
    EXPECT_FALSE(game.form->GameMainExit);
    EXPECT_EQ(Alive<TMenu>(game), 0);
    EXPECT_EQ(game.form->DXDraw.Caption(), "AsphaltFeudRiders");
    // Nothing answers where the Yes was.
    ClickAt(game, kYesX, kAnswerY);
    EXPECT_FALSE(game.form->Terminated());
    EXPECT_EQ(game.form->Screen, ScreenMainMenu);
  }
}

// Whatever changes the screen under an open confirmation, the flag never outlives the
// pictures: after every event, the flag is on exactly when its two pictures are there.
TEST(ExitAnswer, TheFlagIsOnExactlyWhileItsPicturesAreShown) {
  GameHarness game;
  auto check = [&](const char* step) {
    const bool shown = Alive<TMainExit>(game) == 1 && Alive<TMainExit_Word>(game) == 1;
    EXPECT_EQ(game.form->GameMainExit, shown) << step;
  };
  game.Key(vk::Escape);  // splash -> main menu
  game.Key(vk::Escape);
  check("opened on the main menu");
  game.Key(vk::Return);
  check("Enter under it");
  ClickAt(game, 600, 215);  // the column's Options item under it
  check("a column item under it");
  game.Key(vk::Escape);
  check("closed by Escape");
  ClickAt(game, 600, 355);  // Help
  game.form->CloseRequested();
  check("opened on the help screen");
  game.PointerMove(600, 215);  // out of the panel, over the column
  check("the pointer leaving the panel");
  ClickAt(game, 600, 215);
  check("a column item");
  game.Key(vk::Escape);
  check("Escape on the help screen");
  game.form->SetScreen(ScreenOptions);
  game.form->CloseRequested();
  game.form->SetScreen(ScreenHighScores);
  check("a change of screen");
  EXPECT_FALSE(game.form->Terminated());
}

// While the exit confirmation is open only its Yes and No and the logo act: the screen's
// own buttons and the menu column beneath it wait, and the pointer may leave the panel.
struct ModalCase {
  const char* name;
  uint8_t screen;
  int x, y;
};
void PrintTo(const ModalCase& c, std::ostream* os) {
  *os << c.name;
}
class UnderTheConfirmation : public ::testing::TestWithParam<ModalCase> {};

TEST_P(UnderTheConfirmation, AClickDoesNothing) {
  const ModalCase& c = GetParam();
  GameHarness game;
  game.form->Edit1.Text = "NORWAY";  // so the options screen opens with typing off
  ShowScreen(game, c.screen);
  const int helpPage = game.form->HelpPage = 2;
  game.form->CloseRequested();  // the window's close button opens it
  ASSERT_TRUE(game.form->GameMainExit);
  game.fakes.waves->played.clear();

  ClickAt(game, c.x, c.y);
  game.Frames(1);
  EXPECT_EQ(game.form->Screen, c.screen);
  EXPECT_TRUE(game.form->GameMainExit);
  EXPECT_EQ(Alive<TMainExit>(game), 1);
  EXPECT_FALSE(game.form->GameClearHighScore);
  EXPECT_EQ(Alive<TClearHighScore>(game), 0);
  EXPECT_TRUE(game.form->GameMusic && game.form->GameSound && !game.form->GameFullScreen);
  EXPECT_FALSE(game.form->GamegoEdit);
  EXPECT_EQ(game.form->HelpPage, helpPage);
  EXPECT_TRUE(game.fakes.browser->opened.empty());
  EXPECT_EQ(Played(game, "button_down"), 0);
  EXPECT_FALSE(game.form->Terminated());

  // The logo stays live, and the confirmation still answers.
  ClickAt(game, 700, 560);
  EXPECT_EQ(game.fakes.browser->opened.size(), 1u);
  ClickAt(game, kNoX, kAnswerY);
  EXPECT_FALSE(game.form->GameMainExit);
  EXPECT_EQ(game.form->Screen, ScreenMainMenu);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, UnderTheConfirmation,
    ::testing::Values(ModalCase{"MusicOff", ScreenOptions, 230, 298},
                      ModalCase{"SoundOff", ScreenOptions, 240, 327},
                      ModalCase{"FullScreen", ScreenOptions, 380, 268},
                      ModalCase{"CountryBox", ScreenOptions, 400, 355},  // between Yes and No
                      ModalCase{"OptionsBack", ScreenOptions, 250, 540},
                      ModalCase{"OptionsColumn", ScreenOptions, 600, 285},
                      ModalCase{"HelpNext", ScreenHelp, 400, 540},
                      ModalCase{"HelpPrevious", ScreenHelp, 100, 540},
                      ModalCase{"HelpBack", ScreenHelp, 250, 540},
                      ModalCase{"HelpColumn", ScreenHelp, 600, 215},
                      ModalCase{"HighScoresClear", ScreenHighScores, 100, 540},
                      ModalCase{"HighScoresBack", ScreenHighScores, 250, 540},
                      ModalCase{"HighScoresView", ScreenHighScores, 400, 540},
                      ModalCase{"HighScoresColumn", ScreenHighScores, 600, 355}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnderTheConfirmation, TypingWaitsOnTheOptionsScreen) {
  GameHarness game;
  ShowScreen(game, ScreenOptions);
  ASSERT_TRUE(game.form->GamegoEdit);  // the country is empty: typing goes straight in
  game.form->CloseRequested();
  game.Key(vk::Letter('A'));
  EXPECT_EQ(game.form->Edit1.Text, "");
  ClickAt(game, kNoX, kAnswerY);
  ASSERT_EQ(game.form->Screen, ScreenMainMenu);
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

TEST_F(ClearTable, TheExitConfirmationTakesItsPlaceRatherThanLyingOverIt) {
  game.form->CloseRequested();
  EXPECT_TRUE(game.form->GameMainExit);
  EXPECT_FALSE(game.form->GameClearHighScore);
  EXPECT_EQ(Alive<TClearHighScore>(game) + Alive<TClearHighScore_Word>(game), 0);
  EXPECT_EQ(Alive<TMainExit>(game) + Alive<TMainExit_Word>(game), 2);
  ClickAt(game, kYesX, kAnswerY);  // the exit's Yes, not the clearing's
  EXPECT_TRUE(game.form->Terminated());
  EXPECT_EQ(game.form->HighScores[0].Name, "ACE");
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
