// The menus with a game controller: Enter on the splash and game-over screens, the pointer
// moved by the stick with its hover highlight and picture, and clicks with the south button.
#include "screens/menu_sprites.h"
#include "tests/gamepad/pad_game.h"

namespace {

using PadMenus = PadGame;

TEST_F(PadMenus, SouthAndStartAreEnterOnTheSplashAndTheGameOverScreen) {
  for (int button : {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_START}) {
    SCOPED_TRACE(button);
    VirtualPad pad;
    form->SetScreen(ScreenSplash);
    Advance(20);
    Press(pad, button);
    EXPECT_EQ(form->Screen, ScreenMainMenu);

    // A score with no place in the table: back to the menu once the qualification ran.
    form->Score = 0;
    form->SetScreen(ScreenGameOver);
    Press(pad, button);
    EXPECT_EQ(form->Screen, ScreenGameOver);  // not during the game-over picture's time
    Advance(5100);
    Press(pad, button);
    EXPECT_EQ(form->Screen, ScreenMainMenu);
  }
}

TEST_F(PadMenus, OnTheGameOverScreenSouthStoresTheScoreUnderTheNameHeld) {
  form->Edit2.Text = form->PlayerName = "Pad Player";
  form->Score = 999999;
  form->SetScreen(ScreenGameOver);
  VirtualPad pad;
  Advance(5100);
  ASSERT_TRUE(form->GameEnterName);
  Press(pad, SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(form->Screen, ScreenHighScores);
  EXPECT_EQ(form->HighScores[0].Name, "Pad Player");
  EXPECT_EQ(form->HighScores[0].Score, 999999);
}

TEST_F(PadMenus, TheStickPointsAtOptionsAndSouthClicksIt) {
  form->SetScreen(ScreenMainMenu);
  VirtualPad pad;
  Advance(20);
  MouseTo(300, 215);
  int hovers = fakes.waves->CountPlayed("button_up");

  ASSERT_TRUE(PointWithStick(pad, 640, 215));
  // An ordinary pointer move: the item lights up, the pointer is the hand, the hover is heard.
  EXPECT_EQ(form->SpriteEngine.CountOf<Options>(), 1);
  EXPECT_EQ(form->DXDraw.Cursor(), TCursorShape::crHandPoint);
  EXPECT_EQ(fakes.waves->CountPlayed("button_up"), hovers + 1);
  // The system pointer went along, so its picture shows where the game's pointer is.
  int sx = -1, sy = -1;
  SDL_GetMouseState(&sx, &sy);
  EXPECT_EQ(sx, form->MouseX);
  EXPECT_EQ(sy, form->MouseY);

  Press(pad, SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(form->Screen, ScreenOptions);
  EXPECT_EQ(fakes.waves->CountPlayed("button_down"), 1);
  // The click left the pointer in the column; the game put it into the panel, and the pad
  // goes on from there rather than closing the screen with its next move.
  pad.Stick(0, 0.5);
  Advance(300);
  pad.Stick(0, 0);
  Advance(20);
  EXPECT_EQ(form->Screen, ScreenOptions);
  EXPECT_LT(form->MouseX, 491);
}

TEST_F(PadMenus, FullTiltCrossesTheScreenInAboutASecondAndStaysOnIt) {
  form->SetScreen(ScreenHelp);  // any menu screen; the help's panel closes as the pointer leaves
  VirtualPad pad;
  Advance(20);
  // To the left edge first.
  pad.Stick(-1, 0);
  Advance(1500);
  ASSERT_EQ(form->MouseX, 0);
  EXPECT_EQ(form->Screen, ScreenMainMenu);  // the pointer left the help's panel
  pad.Stick(0, 0);
  Advance(50);

  // From rest, at full tilt.
  pad.Stick(1, 0);
  int ms = 0;
  while (form->MouseX < 799 && ms < 3000) {
    Advance(1);
    ++ms;
  }
  EXPECT_GE(ms, 900);
  EXPECT_LE(ms, 1200);
  Advance(500);
  EXPECT_EQ(form->MouseX, 799);  // held at the surface's edge

  pad.Stick(0, 1);
  Advance(1500);
  EXPECT_EQ(form->MouseY, 599);
}

TEST_F(PadMenus, SmallPushesMakeSmallMoves) {
  form->SetScreen(ScreenMainMenu);
  VirtualPad pad;
  Advance(20);
  struct Case {
    double tilt;
    uint32_t ms;
    int atLeast, atMost;  // pixels moved
  } cases[] = {
      {0.1, 1000, 0, 0},     // inside the dead zone
      {1.0, 30, 1, 15},      // a flick at full tilt starts slowly
      {0.4, 500, 10, 60},    // a slight push creeps
      {1.0, 500, 250, 400},  // full tilt for half a second
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tilt);
    MouseTo(100, 300);
    pad.Stick(0, 0);
    Advance(20);
    int x0 = form->MouseX;
    ASSERT_EQ(x0, 100);
    pad.Stick(c.tilt, 0);
    Advance(c.ms);
    pad.Stick(0, 0);
    Advance(20);
    EXPECT_GE(form->MouseX - x0, c.atLeast);
    EXPECT_LE(form->MouseX - x0, c.atMost);
  }
}

TEST_F(PadMenus, APlainJoystickKeepsToDrivingAndLeavesTheMenusAlone) {
  form->SetScreen(ScreenMainMenu);
  VirtualPad stick(VirtualPad::PlainJoystick);
  Advance(20);
  MouseTo(640, 215);
  stick.Stick(1, 1);
  stick.Button(0, true);
  Advance(500);
  EXPECT_EQ(form->MouseX, 640);
  EXPECT_EQ(form->Screen, ScreenMainMenu);
}

TEST_F(PadMenus, NothingComesFromThePadWhileTheWindowIsInactive) {
  form->SetScreen(ScreenMainMenu);
  VirtualPad pad;
  Advance(20);
  MouseTo(640, 215);
  loop->WindowFocus(false);
  pad.Stick(-1, 0);
  Press(pad, SDL_CONTROLLER_BUTTON_A);
  Advance(300);
  EXPECT_EQ(form->MouseX, 640);
  EXPECT_EQ(form->Screen, ScreenMainMenu);
  loop->WindowFocus(true);
  Advance(300);
  EXPECT_LT(form->MouseX, 640);
}

}  // namespace
