// A menu that stands still shows no new frame: its frames run as ever (timers, sounds and
// input keep their timing) but a frame that draws what the one before drew is not drawn or
// shown again. The next change, a pointer move or a timer, is shown in its own frame.
#include <gtest/gtest.h>

#include "tests/menus/menu_test_support.h"

namespace {

uint64_t Presents(GameHarness& game) {
  return game.form->DXDraw.Presents();
}

TEST(StillMenu, ShowsNoNewFrameUntilThePointerMovesOrATimerFires) {
  GameHarness game;
  ASSERT_EQ(game.form->Screen, ScreenSplash);
  game.Frames(2);
  const std::vector<uint32_t> splash = game.form->DXDraw.ReadPixels();
  uint64_t shown = Presents(game);
  game.Frames(150);  // 2.4 s of the splash's 4
  EXPECT_EQ(Presents(game), shown);
  EXPECT_EQ(game.form->DXDraw.ReadPixels(), splash);

  // The splash's timer moves on to the main menu, which is shown in that very frame.
  int frames = 0;
  while (game.form->Screen == ScreenSplash && frames < 200) {
    shown = Presents(game);
    game.Frames(1);
    ++frames;
  }
  ASSERT_EQ(game.form->Screen, ScreenMainMenu);
  EXPECT_EQ(Presents(game), shown + 1);
  const std::vector<uint32_t> menu = game.form->DXDraw.ReadPixels();
  EXPECT_NE(menu, splash);

  game.Frames(60);
  shown = Presents(game);
  game.Frames(60);
  EXPECT_EQ(Presents(game), shown);

  // The pointer comes onto Options: its highlight is shown in the next frame.
  game.PointerMove(770, 188);
  game.Frames(1);
  EXPECT_EQ(Presents(game), shown + 1);
  EXPECT_NE(game.form->DXDraw.ReadPixels(), menu);
}

}  // namespace
