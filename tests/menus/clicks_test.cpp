// Clicks on the menu screens: the column, the splash, the options, the help pages, the
// clan pictures, the game-over name entry, and the pointer warp into a sub-screen's panel.
#include <gtest/gtest.h>

#include <optional>

#include "platform/event_loop.h"
#include "screens/dialogs.h"
#include "tests/menus/menu_test_support.h"

namespace {

// Both the web-site case and the logo case use this page. The cases keep c_str() pointers into it,
// which stay valid only while this namespace-scope string is unchanged.
const std::string kMakerSite = "https://afr-game.example.net/";

// One main-menu click: where it lands, the screen expected after it, the page the fake browser
// should open (null for none), whether the exit confirmation opens, and the point the pointer
// should be warped to, if any.
struct ColumnCase {
  const char* name;
  int x, y;
  uint8_t screenAfter;
  const char* url;
  bool exitOpens;
  // Empty when the click must not warp the pointer; the test then expects a warp count of zero.
  std::optional<std::pair<int, int>> warp;
};
class MainMenuClick : public ::testing::TestWithParam<ColumnCase> {};

// Every case expects exactly one button_down sound, whichever item it hits.
TEST_P(MainMenuClick, DoesWhatTheItemSays) {
  const ColumnCase& c = GetParam();
  GameHarness game;
  ShowScreen(game, ScreenMainMenu);
  ClickAt(game, c.x, c.y);
  EXPECT_EQ(game.form->Screen, c.screenAfter);
  EXPECT_EQ(game.fakes.browser->opened,
            c.url ? std::vector<std::string>{c.url} : std::vector<std::string>{});
  EXPECT_EQ(game.form->GameMainExit, c.exitOpens);
  // The confirmation's two pictures are counted together: 2 while it is open and 0 otherwise, so a
  // dialog with only one picture fails.
  EXPECT_EQ(Alive<TMainExit>(game) + Alive<TMainExit_Word>(game), c.exitOpens ? 2 : 0);
  EXPECT_EQ(Played(game, "button_down"), 1);
  const Display::TWarps& warps = game.form->DXDraw.Warps();
  EXPECT_EQ(warps.Count, c.warp ? 1 : 0);
  if (c.warp) {
    EXPECT_EQ(std::pair(warps.X, warps.Y), *c.warp);
  }
}

// The column items are at x 600, spaced 70 pixels apart from y 145 to 495. Start Game warps to
// (145, 300), and the other three sub-screens share (255, 320). The web-site item and the logo
// open the same page and keep the main menu.
INSTANTIATE_TEST_SUITE_P(
    Column, MainMenuClick,
    ::testing::Values(
        ColumnCase{"StartGame", 600, 145, ScreenClanChoice, nullptr, false, std::pair{145, 300}},
        ColumnCase{"Options", 600, 215, ScreenOptions, nullptr, false, std::pair{255, 320}},
        ColumnCase{"HighScore", 600, 285, ScreenHighScores, nullptr, false, std::pair{255, 320}},
        ColumnCase{"Help", 600, 355, ScreenHelp, nullptr, false, std::pair{255, 320}},
        ColumnCase{"VisitWebSite", 600, 425, ScreenMainMenu, kMakerSite.c_str(), false, std::nullopt},
        ColumnCase{"Exit", 600, 495, ScreenMainMenu, nullptr, true, std::nullopt},
        ColumnCase{"Logo", 700, 560, ScreenMainMenu, kMakerSite.c_str(), false, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The right button at (600, 215), over Options, changes no screen and plays no sound, yet on the
// logo it still opens the site.
TEST(MainMenuClick, RightButtonOpensTheSiteFromTheLogoButActsOnNoItem) {
  GameHarness game;
  ShowScreen(game, ScreenMainMenu);
  RightClickAt(game, 600, 215);
  EXPECT_EQ(game.form->Screen, ScreenMainMenu);
  EXPECT_EQ(Played(game, "button_down"), 0);
  RightClickAt(game, 700, 560);
  EXPECT_EQ(game.fakes.browser->opened, std::vector<std::string>{kMakerSite});
}

// game.Click sends a press without a move, so the first press lands where the pointer starts, (0,
// 0), and changes nothing. After a move onto Options, a press at (0, 0) opens Options, so the
// press's own coordinates are not what the menu uses.
TEST(MainMenuClick, APressWithoutAMoveActsWhereThePointerWasLastSeen) {
  GameHarness game;
  ShowScreen(game, ScreenMainMenu);
  game.Click(600, 215);  // the pointer has not moved this run: it is at (0, 0)
  EXPECT_EQ(game.form->Screen, ScreenMainMenu);
  game.PointerMove(600, 215);
  game.Click(0, 0);
  EXPECT_EQ(game.form->Screen, ScreenOptions);
}

// Enter starts the clan choice either way. The warp happens only when the pointer was last seen at
// x 513 or beyond: 512 gives no warp and 513 gives one.
TEST(PointerWarp, OnlyWhenThePointerWasLastSeenRightOfThePanel) {
  GameHarness game;
  ShowScreen(game, ScreenMainMenu);
  game.PointerMove(512, 300);
  game.Key(vk::Return);
  EXPECT_EQ(game.form->Screen, ScreenClanChoice);
  EXPECT_EQ(game.form->DXDraw.Warps().Count, 0);
  ShowScreen(game, ScreenMainMenu);
  game.PointerMove(513, 300);
  game.Key(vk::Return);
  EXPECT_EQ(game.form->DXDraw.Warps().Count, 1);
}

// A click anywhere on the splash leaves it at once, disables Timer1 and plays no button sound.
TEST(Splash, AClickMovesOnAtOnceAndStopsTheTimer) {
  GameHarness game;
  ClickAt(game, 400, 300);
  EXPECT_EQ(game.form->Screen, ScreenMainMenu);
  EXPECT_FALSE(game.form->Timer1.Enabled());
  EXPECT_EQ(Played(game, "button_down"), 0);
}

// 3900 ms still shows the splash and 4100 ms the main menu, so the switch falls between the two.
TEST(Splash, MovesOnAfterFourSecondsWithoutInput) {
  GameHarness game;
  game.Advance(3900);
  EXPECT_EQ(game.form->Screen, ScreenSplash);
  game.Advance(200);
  EXPECT_EQ(game.form->Screen, ScreenMainMenu);
}

// Enter leaves Timer1 running. When it fires it finds the main menu already shown, disables itself
// and leaves the screen as it is.
TEST(Splash, EnterMovesOnAndTheTimerLaterLeavesTheMenuAlone) {
  GameHarness game;
  game.Key(vk::Return);
  EXPECT_EQ(game.form->Screen, ScreenMainMenu);
  EXPECT_TRUE(game.form->Timer1.Enabled());
  game.Advance(4100);
  EXPECT_EQ(game.form->Screen, ScreenMainMenu);
  EXPECT_FALSE(game.form->Timer1.Enabled());
}

// The help page and the cursor are set to other values first, so the test shows that opening the
// main menu itself resets both.
TEST(MainMenu, ShowsTheArrowAndTurnsHelpBackToPageOne) {
  GameHarness game;
  game.form->HelpPage = 3;
  game.form->DXDraw.SetCursor(TCursorShape::crNone);
  ShowScreen(game, ScreenMainMenu);
  EXPECT_EQ(game.form->HelpPage, 1);
  EXPECT_EQ(game.form->DXDraw.Cursor(), TCursorShape::crArrow);
}

// ---- options ----

struct OptionCase {
  const char* name;
  // A pointer to a bool member of TMainForm, so one test covers music, sound and full screen.
  bool TMainForm::*setting;
  bool before;
  int x, y;
  bool after;
  // How many button_down sounds the single click must play.
  int clickSounds;
};
class OptionClick : public ::testing::TestWithParam<OptionCase> {};

// A click on the word already in effect changes nothing and is silent. A click on the other word
// flips the setting and plays one sound, except where the new setting silences it.
TEST_P(OptionClick, OnlyTheOtherWordSwitches) {
  const OptionCase& c = GetParam();
  GameHarness game;
  ShowScreen(game, ScreenOptions);
  (*game.form).*c.setting = c.before;
  ClickAt(game, c.x, c.y);
  EXPECT_EQ((*game.form).*c.setting, c.after);
  EXPECT_EQ(Played(game, "button_down"), c.clickSounds);
  EXPECT_EQ(game.form->Screen, ScreenOptions);
}

// The music row is at y 298. Its ON word covers about x 150 to 180 and its OFF word about 230 to
// 256, and x 197 lies on neither.
INSTANTIATE_TEST_SUITE_P(
    Words, OptionClick,
    ::testing::Values(
        OptionCase{"MusicOnWhileOn", &TMainForm::GameMusic, true, 170, 298, true, 0},
        OptionCase{"MusicOffWhileOn", &TMainForm::GameMusic, true, 230, 298, false, 1},
        OptionCase{"MusicOnWhileOff", &TMainForm::GameMusic, false, 150, 287, true, 1},
        OptionCase{"MusicOffWhileOff", &TMainForm::GameMusic, false, 256, 309, false, 0},
        // The click's own sound follows the new setting: silent once the sound is off.
        OptionCase{"SoundOffWhileOn", &TMainForm::GameSound, true, 240, 327, false, 0},
        OptionCase{"SoundOnWhileOff", &TMainForm::GameSound, false, 180, 327, true, 1},
        OptionCase{"SoundOnWhileOn", &TMainForm::GameSound, true, 200, 338, true, 0},
        OptionCase{"WindowWhileWindow", &TMainForm::GameFullScreen, false, 200, 268, false, 0},
        OptionCase{"BetweenTheWords", &TMainForm::GameMusic, true, 197, 298, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The second click on FULL SCREEN neither switches back nor sounds, so three clicks make only two
// sounds.
TEST(OptionClick, DisplaySwitchesToFullScreenAndBack) {
  GameHarness game;
  ShowScreen(game, ScreenOptions);
  ClickAt(game, 380, 268);  // "FULL SCREEN"
  EXPECT_TRUE(game.form->GameFullScreen);
  ClickAt(game, 380, 268);
  EXPECT_TRUE(game.form->GameFullScreen);
  ClickAt(game, 200, 268);  // "WINDOW"
  EXPECT_FALSE(game.form->GameFullScreen);
  EXPECT_EQ(Played(game, "button_down"), 2);
}

// The counts are taken just before each click, so loads and frees from starting the game do not
// count.
TEST(OptionClick, MusicOffStopsTheModuleAndOnStartsTheMenuTrack) {
  GameHarness game;
  ShowScreen(game, ScreenOptions);
  auto& music = *game.fakes.music;
  size_t freedBefore = music.freed.size();
  ClickAt(game, 230, 298);
  EXPECT_GT(music.freed.size(), freedBefore);
  size_t loadsBefore = music.loaded.size();
  ClickAt(game, 170, 298);
  ASSERT_GT(music.loaded.size(), loadsBefore);
  EXPECT_NE(music.loaded.back().find("Menu.xm"), std::string::npos);
}

// The country box at (300, 355) turns typing on with one sound. A click elsewhere on the panel
// turns it off only while Edit1 holds text, and with a country set the screen opens with typing
// off.
TEST(OptionClick, TheCountryBoxTurnsTypingOnAndAClickElsewhereOffOnceThereIsACountry) {
  GameHarness game;
  game.form->Edit1.Text = "NORWAY";
  ShowScreen(game, ScreenOptions);
  EXPECT_FALSE(game.form->GamegoEdit);
  ClickAt(game, 300, 355);
  EXPECT_TRUE(game.form->GamegoEdit);
  EXPECT_EQ(Played(game, "button_down"), 1);
  ClickAt(game, 100, 450);
  EXPECT_FALSE(game.form->GamegoEdit);

  game.form->Edit1.Text.clear();
  ClickAt(game, 300, 355);
  ClickAt(game, 100, 450);  // with no country typing stays on
  EXPECT_TRUE(game.form->GamegoEdit);
}

TEST(OptionClick, BackReturnsToTheMainMenu) {
  GameHarness game;
  ShowScreen(game, ScreenOptions);
  ClickAt(game, 323, 554);
  EXPECT_EQ(game.form->Screen, ScreenMainMenu);
  EXPECT_EQ(Played(game, "button_down"), 1);
}

// ---- help ----

TEST(HelpPages, StayWithinOneToThreeWithoutASoundAtTheEnds) {
  // All presses are at y 540. x 100 and 400 are the previous and next buttons, as are 38/174 and
  // 470. Tracing from page 1: previous stays at 1 silently, next gives 2 and then 3, next on page
  // 3 stays silent, and previous twice gives 2 and then 1, with 4 sounds in all.
  GameHarness game;
  ShowScreen(game, ScreenHelp);
  const struct {
    int x, page, sounds;
  } presses[] = {
      {100, 1, 0},  // previous on page 1
      {400, 2, 1}, {470, 3, 2},
      {400, 3, 2},  // next on page 3
      {38, 2, 3},   {174, 1, 4},
  };
  for (const auto& p : presses) {
    ClickAt(game, p.x, 540);
    EXPECT_EQ(game.form->HelpPage, p.page) << p.x;
    EXPECT_EQ(Played(game, "button_down"), p.sounds) << p.x;
    EXPECT_EQ(game.form->Screen, ScreenHelp);
  }
  ClickAt(game, 471, 540);  // the next button's click area ends at 470
  EXPECT_EQ(game.form->HelpPage, 1);
  // Back on the help screen, the same point as on the options screen.
  ClickAt(game, 323, 540);
  EXPECT_EQ(game.form->Screen, ScreenMainMenu);
}

// The pointer is moved first so that a highlight exists. Alive<TMenuGame> then shows whether the
// click rebuilt the screen.
TEST(HelpPages, TurningAPageRebuildsTheScreenOnlyWhenThePageChanges) {
  GameHarness game;
  ShowScreen(game, ScreenHelp);
  game.PointerMove(100, 540);
  game.Click(100, 540);  // page 1: no rebuild, so the highlight survives
  EXPECT_EQ(Alive<TMenuGame>(game), 1);
  game.PointerMove(400, 540);
  game.Click(400, 540);  // page 2: the screen is built afresh, without highlights
  EXPECT_EQ(Alive<TMenuGame>(game), 0);
}

// ---- clan choice ----

struct ClanCase {
  const char* name;
  int x, y;
  // Expected clan after the click; zero also means the screen stays on the clan choice.
  int clan;  // 0: no race
};
class ClanClick : public ::testing::TestWithParam<ClanCase> {};

// Clan is reset to 0, so a clan left from setup cannot make the zero cases pass. The race starts
// only with the picture's clan, and no case may raise an error message.
TEST_P(ClanClick, APictureStartsTheRaceWithItsClan) {
  const ClanCase& c = GetParam();
  GameHarness game;
  ShowScreen(game, ScreenClanChoice);
  game.form->RaceState.Clan = 0;
  ClickAt(game, c.x, c.y);
  EXPECT_EQ(game.form->Screen, c.clan ? ScreenRace : ScreenClanChoice);
  EXPECT_EQ(game.form->RaceState.Clan, c.clan);
  EXPECT_TRUE(game.fakes.messages->errors.empty());
}

// (250, 300) lies between the two pictures and (300, 401) just below them.
INSTANTIATE_TEST_SUITE_P(Pictures, ClanClick,
                         ::testing::Values(ClanCase{"Bulldogs", 45, 400, 1},
                                           ClanCase{"Dragons", 465, 200, 2},
                                           ClanCase{"BetweenThem", 250, 300, 0},
                                           ClanCase{"BelowThem", 300, 401, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClanClick, BackIsOnePixelWiderThanItsHighlight) {
  GameHarness game;
  ShowScreen(game, ScreenClanChoice);
  ClickAt(game, 324, 554);
  EXPECT_EQ(game.form->Screen, ScreenMainMenu);
}

// The mouse's side buttons are no left button: they act only where any button acts (the
// logo, the race's exit confirmation) and nowhere else.
TEST(SideButtons, ActOnlyWhereAnyButtonActs) {
  // SDL buttons 4 and 5 are mapped through EventLoop::MouseButton. press then calls MouseDown
  // directly after moving the pointer, bypassing the left-button helper.
  for (int sdlButton : {4, 5}) {
    const TMouseButton side = EventLoop::MouseButton(sdlButton);
    GameHarness game;
    auto press = [&](int x, int y) {
      game.PointerMove(x, y);
      game.form->MouseDown(side, 0, x, y);
    };
    press(400, 300);
    EXPECT_EQ(game.form->Screen, ScreenSplash) << sdlButton;
    // The splash is skipped directly because the side button did not leave it.
    game.form->SetScreen(ScreenMainMenu);
    press(600, 145);  // Start Game
    EXPECT_EQ(game.form->Screen, ScreenMainMenu);
    press(700, 560);  // the logo
    EXPECT_EQ(game.fakes.browser->opened.size(), 1u);
    ClickAt(game, 600, 355);  // the left button opens the help
    ASSERT_EQ(game.form->Screen, ScreenHelp);
    press(400, 540);  // next page
    EXPECT_EQ(game.form->HelpPage, 1);
    press(250, 540);  // Back
    EXPECT_EQ(game.form->Screen, ScreenHelp);

    // The race is given a clan before it is shown, and the confirmation is opened directly,
    // without a key or a click.
    game.form->RaceState.Clan = 1;
    game.form->SetScreen(ScreenRace);
    game.form->GameMainExitClick();
    press(480, 360);  // No: any button answers in the race
    EXPECT_FALSE(game.form->GameMainExit);
    EXPECT_EQ(Played(game, "button_down"), 3);  // the logo's, the Help item's and the No's
  }
}

// Enter does not carry an open exit confirmation into the clan choice, where nothing of it
// would show and its Yes rectangle lies over the Dragons picture: the confirmation is in
// charge until it is answered, and then Enter shows a clan choice that picks a clan.
TEST(ClanClick, AnExitConfirmationIsNotCarriedOverThePictures) {
  // Escape on the main menu opens the confirmation. Enter under it keeps the menu with a single
  // TMainExit, the second Escape closes it, and only then does Enter reach the clan choice.
  GameHarness game;
  ShowScreen(game, ScreenMainMenu);
  game.Key(vk::Escape);
  game.Key(vk::Return);
  EXPECT_EQ(game.form->Screen, ScreenMainMenu);
  ASSERT_TRUE(game.form->GameMainExit);
  EXPECT_EQ(Alive<TMainExit>(game), 1);
  game.Key(vk::Escape);
  game.Key(vk::Return);
  ASSERT_EQ(game.form->Screen, ScreenClanChoice);
  ASSERT_FALSE(game.form->GameMainExit);
  // The game must neither terminate through Yes nor ignore the picture: the race starts with clan
  // 2.
  ClickAt(game, 300, 350);  // inside the Dragons picture and inside the Yes rectangle
  EXPECT_FALSE(game.form->Terminated());
  EXPECT_EQ(game.form->Screen, ScreenRace);
  EXPECT_EQ(game.form->RaceState.Clan, 2);
}

// ---- game over: the name entry ----

class NameEntryClicks : public ::testing::Test {
 protected:
  // Score is set both before and after ShowScreen, so CheckHighScore sees this value whatever the
  // screen's setup does with Score.
  void Open(int32_t score) {
    game.form->Score = score;
    ShowScreen(game, ScreenGameOver);
    game.form->Score = score;
    // What Timer1's tick does five seconds into the screen.
    game.form->CheckHighScore();
  }
  GameHarness game;
};

// 5000 earns a place, so the name entry opens. Odd clicks on the send box at (240, 400) set
// GameSendResult and show the tick, and even clicks clear both.
TEST_F(NameEntryClicks, TheSendBoxShowsAndRemovesTheTickInTurn) {
  Open(5000);
  ASSERT_TRUE(game.form->GameEnterName);
  EXPECT_EQ(Alive<TEnter_Name>(game), 1);
  for (int click = 1; click <= 3; ++click) {
    ClickAt(game, 240, 400);
    EXPECT_EQ(game.form->GameSendResult, click % 2 == 1);
    EXPECT_EQ(Alive<TEnter_Name_Send>(game), click % 2);
  }
}

TEST_F(NameEntryClicks, TheNameFieldTurnsTypingOnAndAClickElsewhereOffWithANameHeld) {
  // A name is set before opening, so a click elsewhere may turn typing off.
  game.form->Edit2.Text = "ACE";
  Open(5000);
  EXPECT_FALSE(game.form->GamegoEdit);
  ClickAt(game, 400, 325);
  EXPECT_TRUE(game.form->GamegoEdit);
  ClickAt(game, 100, 100);
  EXPECT_FALSE(game.form->GamegoEdit);
}

// 50 earns no place, so a click leaves for the main menu silently after the fake clock's last
// sleep of 200.
TEST_F(NameEntryClicks, ALowScoreLeavesForTheMainMenuAfterAShortWait) {
  Open(50);
  ClickAt(game, 400, 325);
  EXPECT_EQ(game.form->Screen, ScreenMainMenu);
  EXPECT_EQ(game.fakes.clock->slept.back(), 200u);
  EXPECT_EQ(Played(game, "button_down"), 0);
}

TEST_F(NameEntryClicks, NothingActsWhileTheGameOverPictureHasTheScreen) {
  Open(50);
  // With Timer1 running again the game-over picture still holds the screen, and a click on the
  // name field must leave the screen as it is.
  game.form->Timer1.SetEnabled(true);
  ClickAt(game, 400, 325);
  EXPECT_EQ(game.form->Screen, ScreenGameOver);
}

}  // namespace
