// Pointer moves on the menu screens: which highlight lights up where, the hover tick, the
// pointer's shape, and the panel that gives way to the main menu.
#include <gtest/gtest.h>

#include <typeindex>

#include "screens/menu_sprites.h"
#include "tests/menus/menu_test_support.h"

namespace {

struct HighlightCase {
  const char* name;
  uint8_t screen;
  bool exitDialog;
  int x, y;
  std::type_index kind;
  const char* picture;
  int left, top, z;
};

class HighlightUnderPointer : public ::testing::TestWithParam<HighlightCase> {};

TEST_P(HighlightUnderPointer, LightsExactlyThatButton) {
  const HighlightCase& c = GetParam();
  GameHarness game;
  ShowScreen(game, c.screen);
  if (c.exitDialog) game.form->GameMainExitClick();
  game.PointerMove(c.x, c.y);

  ASSERT_EQ(Alive<TMenuGame>(game), 1);
  TMenuGame* light = FirstAlive<TMenuGame>(game);
  EXPECT_EQ(std::type_index(typeid(*light)), c.kind);
  EXPECT_EQ(light->Image->Name(), c.picture);
  EXPECT_EQ(light->X, c.left);
  EXPECT_EQ(light->Y, c.top);
  EXPECT_EQ(light->Z(), c.z);
  EXPECT_EQ(game.form->DXDraw.Cursor(), TCursorShape::crHandPoint);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, HighlightUnderPointer,
    ::testing::Values(
        HighlightCase{"StartGame", ScreenMainMenu, false, 514, 172, typeid(Start_Game), "Start Game_d", 514, 118, 1},
        HighlightCase{"Options", ScreenMainMenu, false, 770, 188, typeid(Options), "Options_d", 514, 188, 1},
        HighlightCase{"HighScore", ScreenMainMenu, false, 600, 302, typeid(High_Score), "High Score_d", 514, 258, 1},
        HighlightCase{"Help", ScreenMainMenu, false, 600, 330, typeid(Help), "Help_d", 514, 328, 1},
        HighlightCase{"VisitWebSite", ScreenMainMenu, false, 600, 420, typeid(Visit_Web_Site), "Visit Web Site_d", 514, 398, 1},
        HighlightCase{"Exit", ScreenMainMenu, false, 600, 522, typeid(Exit_), "Exit_d", 514, 468, 1},
        HighlightCase{"Logo", ScreenMainMenu, false, 753, 587, typeid(zyqActive), "zyq_active", 682, 531, 802},
        HighlightCase{"LogoFromHelp", ScreenHelp, false, 680, 530, typeid(zyqActive), "zyq_active", 682, 531, 802},
        HighlightCase{"HelpPrevious", ScreenHelp, false, 100, 540, typeid(HelpGame_Down), "Help_Up", 38, 523, 2},
        HighlightCase{"HelpBack", ScreenHelp, false, 323, 554, typeid(HelpGame_Back), "Help_Back_p", 187, 523, 2},
        HighlightCase{"HelpNext", ScreenHelp, false, 472, 540, typeid(HelpGame_Up), "Help_Down", 336, 523, 2},
        HighlightCase{"OptionsBack", ScreenOptions, false, 250, 540, typeid(HelpGame_Back), "Help_Back_p", 187, 523, 2},
        HighlightCase{"ClanBack", ScreenClanChoice, false, 250, 540, typeid(HelpGame_Back), "Help_Back_p", 187, 523, 2},
        HighlightCase{"ScoresClear", ScreenHighScores, false, 38, 523, typeid(HighScore_Clear), "HighScore_Clear_d", 38, 523, 3},
        HighlightCase{"ScoresBack", ScreenHighScores, false, 250, 540, typeid(HighScore_Back), "HighScore_Back_d", 187, 523, 3},
        HighlightCase{"ScoresView", ScreenHighScores, false, 400, 540, typeid(HighScore_View), "HighScore_View_d", 336, 523, 3},
        HighlightCase{"ExitYes", ScreenMainMenu, true, 240, 340, typeid(TMainExit_Yes), "Exit_Main_Yes_d", 240, 340, 902},
        HighlightCase{"ExitNo", ScreenOptions, true, 414, 340, typeid(TMainExit_No), "Exit_Main_No_d", 414, 340, 902}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing lights up outside the buttons, nor on the column while a dialog holds the pointer.
TEST(HighlightUnderPointer, NoneBesideTheButtonsOrBehindADialog) {
  GameHarness game;
  ShowScreen(game, ScreenMainMenu);
  for (auto [x, y] : {std::pair{513, 150}, {771, 150}, {600, 117}, {600, 250}, {0, 0}}) {
    game.PointerMove(x, y);
    EXPECT_EQ(Alive<TMenuGame>(game), 0) << x << "," << y;
  }
  game.form->GameMainExitClick();
  game.PointerMove(600, 150);
  EXPECT_EQ(Alive<TMenuGame>(game), 0);

  ShowScreen(game, ScreenHelp);
  game.form->CloseRequested();  // the confirmation over the help: Yes and No, not the page buttons
  game.PointerMove(100, 540);
  EXPECT_EQ(Alive<TMenuGame>(game), 0);
}

TEST(HoverSound, OnceOnEnteringAButtonAndAgainOnlyAfterAMoveOffEveryButton) {
  GameHarness game;
  ShowScreen(game, ScreenMainMenu);
  game.PointerMove(300, 300);
  const struct {
    int x, y, ticks;
  } path[] = {
      {600, 200, 1},  // onto Options
      {610, 210, 1},  // within Options
      {600, 270, 1},  // straight onto High Score in one move
      {600, 250, 1},  // the gap between the rows re-arms the tick
      {600, 270, 2},  // back onto High Score
      {700, 560, 2},  // onto the logo straight from a button
      {300, 300, 2},
      {700, 560, 3},
  };
  for (const auto& step : path) {
    game.PointerMove(step.x, step.y);
    EXPECT_EQ(Played(game, "button_up"), step.ticks) << step.x << "," << step.y;
  }
  // Each tick starts again from its beginning.
  auto& stopped = game.fakes.waves->stopped;
  EXPECT_EQ(std::count(stopped.begin(), stopped.end(), "button_up"), 3);
}

TEST(HoverSound, OptionWordsChangeOnlyTheShapeAndReArmTheTick) {
  GameHarness game;
  ShowScreen(game, ScreenOptions);
  game.PointerMove(100, 450);
  game.PointerMove(250, 540);  // Back
  EXPECT_EQ(Played(game, "button_up"), 1);
  game.PointerMove(230, 298);  // music "OFF"
  EXPECT_EQ(Alive<TMenuGame>(game), 0);
  EXPECT_EQ(game.form->DXDraw.Cursor(), TCursorShape::crHandPoint);
  game.PointerMove(250, 540);
  EXPECT_EQ(Played(game, "button_up"), 2);
}

// Before any move of the run the tick is not armed, so the very first move, even onto a
// button, is silent.
TEST(HoverSound, TheFirstMoveOfTheRunIsSilent) {
  GameHarness game;
  ShowScreen(game, ScreenMainMenu);
  game.PointerMove(600, 200);
  EXPECT_EQ(Alive<TMenuGame>(game), 1);
  EXPECT_EQ(Played(game, "button_up"), 0);
}

TEST(Highlights, OnlyTheLastMoveBeforeAFrameLeavesOne) {
  GameHarness game;
  ShowScreen(game, ScreenMainMenu);
  game.PointerMove(600, 150);
  game.PointerMove(600, 151);
  game.PointerMove(600, 220);
  EXPECT_EQ(Alive<TMenuGame>(game), 1);
  EXPECT_NE(FirstAlive<Options>(game), nullptr);
  game.Frames(1);
  EXPECT_EQ(game.form->SpriteEngine.CountOf<TMenuGame>(/*includeDead=*/true), 1);
}

struct ShapeCase {
  const char* name;
  uint8_t screen;
  int x, y;
  TCursorShape shape;
};
class PointerShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PointerShape, FollowsWhatLiesUnderThePointer) {
  const ShapeCase& c = GetParam();
  GameHarness game;
  ShowScreen(game, c.screen);
  game.PointerMove(c.x, c.y);
  EXPECT_EQ(game.form->DXDraw.Cursor(), c.shape);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, PointerShape,
    ::testing::Values(ShapeCase{"MenuBackground", ScreenMainMenu, 300, 300, TCursorShape::crArrow},
                      ShapeCase{"OptionWindow", ScreenOptions, 173, 258, TCursorShape::crHandPoint},
                      ShapeCase{"OptionSoundOff", ScreenOptions, 270, 338, TCursorShape::crHandPoint},
                      ShapeCase{"CountryBox", ScreenOptions, 300, 355, TCursorShape::crIBeam},
                      ShapeCase{"OptionsPanel", ScreenOptions, 100, 450, TCursorShape::crArrow},
                      ShapeCase{"ClanBack", ScreenClanChoice, 250, 540, TCursorShape::crHandPoint},
                      // The pictures light up in the frame; the pointer keeps its arrow.
                      ShapeCase{"ClanPicture", ScreenClanChoice, 300, 300, TCursorShape::crArrow},
                      ShapeCase{"ClanPanel", ScreenClanChoice, 250, 450, TCursorShape::crArrow},
                      ShapeCase{"NameField", ScreenGameOver, 400, 325, TCursorShape::crIBeam},
                      ShapeCase{"GameOverElsewhere", ScreenGameOver, 100, 100, TCursorShape::crArrow}),
    [](const auto& info) { return std::string(info.param.name); });

struct PanelCase {
  const char* name;
  uint8_t screen;
  bool clearDialog;
  int x, y;
  uint8_t screenAfter;
  int highlights;
};
class PanelStep : public ::testing::TestWithParam<PanelCase> {};

TEST_P(PanelStep, LeavingThePanelShowsTheMainMenuAtOnce) {
  const PanelCase& c = GetParam();
  GameHarness game;
  ShowScreen(game, c.screen);
  if (c.clearDialog) game.form->GameClearHighScoreClick();
  game.PointerMove(300, 300);
  game.PointerMove(c.x, c.y);
  EXPECT_EQ(game.form->Screen, c.screenAfter);
  EXPECT_EQ(Alive<TMenuGame>(game), c.highlights);
  EXPECT_EQ(Played(game, "button_up"), c.highlights);
}

INSTANTIATE_TEST_SUITE_P(
    SubScreens, PanelStep,
    ::testing::Values(
        // One move from the panel onto an item: the main menu with that item lit.
        PanelCase{"OptionsOntoItem", ScreenOptions, false, 600, 215, ScreenMainMenu, 1},
        PanelCase{"HelpOntoLogo", ScreenHelp, false, 700, 560, ScreenMainMenu, 1},
        PanelCase{"ScoresOntoItem", ScreenHighScores, false, 600, 285, ScreenMainMenu, 1},
        // Right of the panel but left of the column.
        PanelCase{"OptionsBesideColumn", ScreenOptions, false, 500, 300, ScreenMainMenu, 0},
        PanelCase{"ClanAbove", ScreenClanChoice, false, 300, 116, ScreenMainMenu, 0},
        PanelCase{"InsidePanelEdge", ScreenHelp, false, 491, 573, ScreenHelp, 0},
        // The clear-table confirmation keeps the screen and the column dark.
        PanelCase{"ScoresClearDialog", ScreenHighScores, true, 600, 285, ScreenHighScores, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
