// Pictures drawn straight into the window (the display's own copy of unblended pixels)
// give the very pixels of the same pictures drawn into the back buffer by SDL, wherever
// they lie: inside the window and half off each of its edges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/picture_list.h"

namespace {

struct TPlace {
  int x, y;
};

// Every picture of the set over the race's background, at each place; the pixels read
// back after each.
std::vector<std::vector<uint32_t>> DrawEverything(Display& display, const std::string& set) {
  TPictureList pictures(display), ground(display);
  pictures.LoadFromFile(set);
  ground.LoadFromFile("Data/GraphicsMain.dxg");
  const TPictureItem& background = ground.Find("background");
  std::vector<std::vector<uint32_t>> shown;
  for (const std::string& name : pictures.Names()) {
    const TPictureItem& picture = pictures.Find(name);
    const int w = picture.PatternWidth(), h = picture.PatternHeight();
    for (TPlace at : {TPlace{13, 7}, TPlace{-w / 2, 600 - h / 2}, TPlace{800 - w / 3, -h / 3},
                      TPlace{-w / 3, -h / 2}, TPlace{800 - w / 2, 600 - h / 3}}) {
      background.Draw(display, 0, TRect{0, 0, 800, 600});
      picture.Draw(display, picture.PatternCount() - 1, TRect{at.x, at.y, at.x + w, at.y + h});
      shown.push_back(display.ReadPixels());
      display.Flip();
    }
  }
  return shown;
}

class WindowCopy : public ::testing::TestWithParam<std::string> {};

TEST_P(WindowCopy, StraightIntoTheWindowGivesThePixelsOfTheBackBuffer) {
  std::vector<std::vector<uint32_t>> direct, buffered;
  {
    Display display("window copy");
    display.Initialize();
    direct = DrawEverything(display, GetParam());
  }
  {
    // Full screen the picture goes through the back buffer, scaled to the screen.
    Display display("window copy");
    display.FullScreenOption = true;
    display.Initialize();
    buffered = DrawEverything(display, GetParam());
  }
  ASSERT_EQ(direct.size(), buffered.size());
  ASSERT_FALSE(direct.empty());
  for (size_t i = 0; i < direct.size(); ++i)
    EXPECT_TRUE(direct[i] == buffered[i]) << "drawing " << i;
}

INSTANTIATE_TEST_SUITE_P(Sets, WindowCopy,
                         ::testing::Values("Data/GraphicsMain.dxg", "Data/GraphicsMenu.dxg"));

}  // namespace
