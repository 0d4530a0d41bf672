// The words of the options screen read against the panel: the current choice, in white,
// and the other choice, in black, each keep a contrast of at least 4.5:1 against the
// pixels around their glyphs, for both states of every setting.
#include <gtest/gtest.h>

#include "platform/canvas.h"
#include "tests/menus/menu_test_support.h"
#include "tests/support/text_contrast.h"

namespace {

struct OptionWord {
  int y;
  const char* label;
  const char* word;
  bool TMainForm::*setting;
  bool settingWhenWhite;  // the word is the current choice (white) in this state
};

const OptionWord kWords[] = {
    {255, "DISPLAY: WINDOW \\ FULL SCREEN", "WINDOW", &TMainForm::GameFullScreen, false},
    {255, "DISPLAY: WINDOW \\ FULL SCREEN", "FULL SCREEN", &TMainForm::GameFullScreen, true},
    {285, "MUSIC: ON \\ OFF", "ON", &TMainForm::GameMusic, true},
    {285, "MUSIC: ON \\ OFF", "OFF", &TMainForm::GameMusic, false},
    {315, "SOUND: ON \\ OFF", "ON", &TMainForm::GameSound, true},
    {315, "SOUND: ON \\ OFF", "OFF", &TMainForm::GameSound, false},
};

TEST(OptionWords, ChosenAndUnchosenWordsBothReadOnThePanel) {
  GameHarness game;
  ShowScreen(game, ScreenOptions);
  Display& display = game.form->DXDraw;
  Canvas& canvas = display.GetCanvas();
  for (const OptionWord& w : kWords) {
    for (bool chosen : {true, false}) {
      (*game.form).*w.setting = chosen ? w.settingWhenWhite : !w.settingWhenWhite;
      game.Frames(1);
      const std::vector<uint32_t> frame = display.ReadPixels();

      // The word's glyphs white on black, no rim: the chosen word as it is written on its
      // own, the other one as part of its label (cut out of the label's line, which lays
      // its glyphs a pixel apart from the word written alone here and there).
      const std::string label = w.label;
      canvas.Font = TFontSpec{game.form->TextFontName, 18, clWhite};
      const int x = 62 + canvas.TextWidth(label.substr(0, label.rfind(w.word)));
      const int right = x + canvas.TextWidth(w.word);
      display.Fill(clBlack);
      canvas.BrushClear = true;
      if (chosen) {
        canvas.TextOut(x, w.y, w.word);
      } else {
        canvas.TextOut(62, w.y, label);
      }
      std::vector<uint32_t> glyphs = display.ReadPixels();
      for (size_t i = 0; i < glyphs.size(); ++i) {
        const int px = static_cast<int>(i % Display::SurfaceWidth);
        if (px < x - 2 || px > right + 2) glyphs[i] = 0;
      }
      const text_contrast::Measure m = text_contrast::Contrast(frame, glyphs);

      std::printf("contrast %-12s %-8s %5.2f:1 (text %.3f, around %.3f)\n", w.word,
                  chosen ? "chosen" : "unchosen", m.ratio, m.text, m.around);
      ASSERT_GT(m.solid, 0) << w.word;
      EXPECT_GE(m.ratio, 4.5) << w.word << (chosen ? " chosen" : " not chosen");
    }
  }
}

}  // namespace
