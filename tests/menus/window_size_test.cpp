// A window the player sizes: the picture is scaled to it with its aspect kept, the pointer
// is mapped back so that every click lands where it did, and full screen returns to the
// window's last size. Nothing of it goes into the settings file.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/event_loop.h"
#include "tests/menus/menu_test_support.h"
#include "tests/support/file_text.h"

namespace {

// A pointer move to window point (x, y) and a left press there, through the message loop.
void ClickInWindow(EventLoop& loop, int x, int y) {
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = x;
  move.motion.y = y;
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = x;
  press.button.y = y;
  ASSERT_EQ(SDL_PushEvent(&move), 1);
  ASSERT_EQ(SDL_PushEvent(&press), 1);
  loop.RunOnce();
}

struct TSizeCase {
  int Width, Height;
};
class ResizedWindow : public ::testing::TestWithParam<TSizeCase> {};

TEST_P(ResizedWindow, AClickOnTheOptionsButtonAsShownOpensTheOptions) {
  const TSizeCase size = GetParam();
  GameHarness game;
  ShowScreen(game, ScreenMainMenu);
  Display& display = game.form->DXDraw;
  display.SetWindowSize(size.Width, size.Height);
  ASSERT_EQ(display.WindowSize().Width, size.Width);
  ASSERT_EQ(display.WindowSize().Height, size.Height);

  // Where the picture's Options button (514..770 x 188..242) is shown: the surface scaled
  // by the smaller ratio and centred, black bars on the other axis.
  const double scale = std::min(size.Width / 800.0, size.Height / 600.0);
  const double left = (size.Width - 800 * scale) / 2, top = (size.Height - 600 * scale) / 2;
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  EventLoop loop(display, *game.fakes.clock, game.form->DXTimer, {}, *game.form);
  // A point of the bars beside or above the picture hits nothing.
  ClickInWindow(loop, static_cast<int>(left / 2), static_cast<int>(top / 2));
  EXPECT_EQ(game.form->Screen, ScreenMainMenu);
  const int wx = static_cast<int>(left + 600 * scale), wy = static_cast<int>(top + 230 * scale);
  int sx = 0, sy = 0;
  display.WindowToSurface(wx, wy, sx, sy);
  EXPECT_NEAR(sx, 600, 2);
  EXPECT_NEAR(sy, 230, 2);
  ClickInWindow(loop, wx, wy);
  EXPECT_EQ(game.form->Screen, ScreenOptions);
  EXPECT_EQ(game.form->MouseX, sx);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResizedWindow,
                         ::testing::Values(TSizeCase{800, 600}, TSizeCase{1280, 720},
                                           TSizeCase{700, 900}, TSizeCase{1600, 1200},
                                           TSizeCase{400, 300}, TSizeCase{1000, 620}));

TEST(ResizedWindowMode, FullScreenAndBackReturnsToTheLastSizeAndTheSettingsDoNotChange) {
  GameHarness game;
  ShowScreen(game, ScreenOptions);
  game.form->SetScreen(ScreenMainMenu);  // leaving the options saves the settings
  const std::string saved = FileText(game.folder / "Config.cfg");
  ASSERT_FALSE(saved.empty());

  Display& display = game.form->DXDraw;
  display.SetWindowSize(1024, 700);
  game.Key(vk::Return, ssAlt);
  EXPECT_TRUE(display.FullScreen());
  display.SetWindowSize(1300, 1000);  // what full screen does to the window, on a desktop
  game.Key(vk::Return, ssAlt);
  EXPECT_FALSE(display.FullScreen());
  EXPECT_EQ(display.WindowSize().Width, 1024);
  EXPECT_EQ(display.WindowSize().Height, 700);

  game.form->SetScreen(ScreenOptions);
  game.form->SetScreen(ScreenMainMenu);
  EXPECT_EQ(FileText(game.folder / "Config.cfg"), saved) << "the window's size is not a setting";
}

}  // namespace
