// The menus' texts read against the pictures under them: the words of the options screen
// (the current choice in white, the other in black, for both states of every setting),
// the titles, the high-score table and the name entry each keep a contrast of at least
// 4.5:1 against the pixels around their glyphs.
#include <gtest/gtest.h>

#include <cmath>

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

// The contrast of a black line written at (x, y) in the given size on the frame shown.
text_contrast::Measure LineContrast(GameHarness& game, const std::vector<uint32_t>& frame, int x,
                                    int y, int size, const std::string& line) {
  Display& display = game.form->DXDraw;
  Canvas& canvas = display.GetCanvas();
  canvas.Font = TFontSpec{game.form->TextFontName, size, clWhite};
  canvas.BrushClear = true;
  display.Fill(clBlack);
  canvas.TextOut(x, y, line);
  return text_contrast::Contrast(frame, display.ReadPixels());
}

TEST(MenuTexts, TitlesTableAndNameEntryReadOnTheirPictures) {
  GameHarness game;
  struct Line {
    int x, y, size;
    std::string text;
  };
  auto check = [&](const char* screen, const std::vector<Line>& lines) {
    game.Frames(1);
    const std::vector<uint32_t> frame = game.form->DXDraw.ReadPixels();
    for (const Line& l : lines) {
      const text_contrast::Measure m = LineContrast(game, frame, l.x, l.y, l.size, l.text);
      ASSERT_GT(m.solid, 0) << l.text;
      std::printf("contrast %s: %s %.2f:1\n", screen, l.text.c_str(), m.ratio);
      EXPECT_GE(m.ratio, 4.5) << screen << ": " << l.text;
    }
  };

  ShowScreen(game, ScreenOptions);
  check("options", {{195, 120, 20, "OPTIONS"}, {62, 345, 18, "YOUR COUNTRY:"}});
  ShowScreen(game, ScreenHelp);
  check("help", {{218, 120, 20, "HELP"}});
  ShowScreen(game, ScreenClanChoice);
  check("clan choice", {{170, 120, 20, "START GAME"}});

  ShowScreen(game, ScreenHighScores);
  std::vector<Line> table = {{170, 120, 20, "HIGH SCORE"}};
  for (int n = 1; n <= 10; ++n) {
    const int y = 198 + 30 * (n - 1);
    const auto& entry = game.form->HighScores[n - 1];
    table.push_back({85, y, 19, std::to_string(n)});
    if (!entry.Name.empty()) table.push_back({160, y, 19, entry.Name});
    table.push_back({362, y, 19, std::to_string(entry.Score)});
  }
  check("high scores", table);

  // The name entry over the game-over picture: the score and the name centred on x 400.
  game.form->Edit2.Text = "ACE";
  ShowScreen(game, ScreenGameOver);
  game.form->Score = 123456;
  game.form->Timer1.SetEnabled(false);
  game.form->GameEnterNameClick();
  Canvas& canvas = game.form->DXDraw.GetCanvas();
  canvas.Font = TFontSpec{game.form->TextFontName, 20, clBlack};
  auto centred = [&](const std::string& t) {
    return 400 - static_cast<int>(std::nearbyint(canvas.TextWidth(t) / 2.0));
  };
  check("name entry", {{centred("123456"), 210, 20, "123456"}, {centred("ACE"), 310, 20, "ACE"}});
}

}  // namespace
