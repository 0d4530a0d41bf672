// Every race and menu picture drawn in parts (opaque stretches copied, transparent ones left
// out) gives the very pixels of the picture blended whole, over a busy background and
// wherever it lies on the surface, half off it too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/picture_list.h"

namespace {

class PatternParts : public ::testing::TestWithParam<std::string> {};

TEST_P(PatternParts, DrawingInPartsGivesThePixelsOfTheWholeBlend) {
  Display display("parts");
  TPictureList inParts(display), whole(display), ground(display);
  whole.DrawInParts = false;
  inParts.LoadFromFile(GetParam());
  whole.LoadFromFile(GetParam());
  ground.LoadFromFile("Data/GraphicsMain.dxg");
  const TPictureItem& background = ground.Find("background");

  int split = 0;
  for (const std::string& name : inParts.Names()) {
    const TPictureItem& picture = inParts.Find(name);
    if (picture.Parts().empty()) continue;
    ++split;
    const int w = picture.PatternWidth(), h = picture.PatternHeight();
    struct TPlace {
      int x, y;
    };
    for (TPlace at : {TPlace{13, 7}, TPlace{-w / 2, 600 - h / 2}, TPlace{800 - w / 3, -h / 3}}) {
      for (int pattern : {0, picture.PatternCount() - 1}) {
        std::vector<uint32_t> shown[2];
        for (int i = 0; i < 2; ++i) {
          background.Draw(display, 0, TRect{0, 0, 800, 600});
          (i == 0 ? picture : whole.Find(name))
              .Draw(display, pattern, TRect{at.x, at.y, at.x + w, at.y + h});
          shown[i] = display.ReadPixels();
          display.Flip();
        }
        EXPECT_TRUE(shown[0] == shown[1])
            << name << " pattern " << pattern << " at " << at.x << "," << at.y;
      }
    }
  }
  EXPECT_GT(split, 0);  // the dashboard at least
}

INSTANTIATE_TEST_SUITE_P(Sets, PatternParts,
                         ::testing::Values("Data/GraphicsMain.dxg", "Data/GraphicsMenu.dxg"));

}  // namespace
