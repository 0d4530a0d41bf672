// Each menu screen rendered headless: the pictures are left in <game>/screenshots for a
// person to look at, and a few pixels prove the layering: the background lies beneath the
// items, a highlight over its item, a dialog over the screen, the white option word over
// the same word of its label.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/canvas.h"
#include "tests/menus/menu_test_support.h"

namespace {

using Pixels = std::vector<uint32_t>;

uint32_t At(const Pixels& pixels, int x, int y) {
  return pixels[static_cast<size_t>(y) * Display::SurfaceWidth + x];
}

std::string PictureOf(const TSprite& sprite) {
  if (auto* image = dynamic_cast<const TImageSprite*>(&sprite); image && image->Image)
    return image->Image->Name();
  if (auto* tiles = dynamic_cast<const TBackgroundSprite*>(&sprite); tiles && tiles->Image)
    return tiles->Image->Name();
  return "";
}

Pixels Frame(GameHarness& game, const std::string& screenshot = "") {
  game.Frames(1);
  if (!screenshot.empty())
    game.form->DXDraw.SavePng((ScreenshotFolder() / (screenshot + ".png")).string());
  return game.form->DXDraw.ReadPixels();
}

// The next frame with only the sprites showing the named picture visible, over black.
Pixels Only(GameHarness& game, const std::string& picture) {
  auto& engine = game.form->SpriteEngine;
  std::vector<std::pair<TSprite*, bool>> saved;
  for (int i = 0; i < engine.Count(); ++i) {
    TSprite* sprite = engine.Items(i);
    saved.emplace_back(sprite, sprite->Visible);
    sprite->Visible = PictureOf(*sprite) == picture;
  }
  game.form->DXDraw.Fill(clBlack);
  Pixels pixels = Frame(game);
  for (auto [sprite, visible] : saved) sprite->Visible = visible;
  return pixels;
}

// At (x, y) the whole screen shows `top`, which differs there from `beneath`.
void ExpectOnTop(GameHarness& game, const Pixels& screen, int x, int y, const std::string& top,
                 const std::string& beneath) {
  Pixels topOnly = Only(game, top), beneathOnly = Only(game, beneath);
  EXPECT_EQ(At(screen, x, y), At(topOnly, x, y)) << top << " at " << x << "," << y;
  EXPECT_NE(At(topOnly, x, y), At(beneathOnly, x, y)) << top << " and " << beneath << " alike";
}

TEST(Screenshots, SplashShowsItsTitleOverItsBackground) {
  GameHarness game;
  Pixels screen = Frame(game, "splash");
  ExpectOnTop(game, screen, 300, 290, "mySplash", "mySplash_fon");
}

TEST(Screenshots, MainMenuItemsLieOverTheBackgroundAndAHighlightOverItsItem) {
  GameHarness game;
  ShowScreen(game, ScreenMainMenu);
  Pixels screen = Frame(game, "main_menu");
  ExpectOnTop(game, screen, 700, 160, "Start Game_n", "menu");
  ExpectOnTop(game, screen, 720, 575, "zyq_inactiv", "menu");

  game.PointerMove(700, 160);
  Pixels lit = Frame(game, "main_menu_hover");
  ExpectOnTop(game, lit, 700, 160, "Start Game_d", "Start Game_n");
  // Only the item under the pointer changed.
  EXPECT_EQ(At(lit, 700, 230), At(screen, 700, 230));
}

TEST(Screenshots, ExitConfirmationLiesOverTheMenuWithItsYesLit) {
  GameHarness game;
  ShowScreen(game, ScreenMainMenu);
  game.form->GameMainExitClick();
  game.PointerMove(313, 368);
  Pixels screen = Frame(game, "exit_dialog");
  ExpectOnTop(game, screen, 313, 368, "Exit_Main_Yes_d", "Exit_Main");
  ExpectOnTop(game, screen, 210, 300, "Exit_Main", "menu");
}

TEST(Screenshots, ClearTableConfirmationLiesOverTheTableWithItsNoLit) {
  GameHarness game;
  ShowScreen(game, ScreenHighScores);
  game.form->GameClearHighScoreClick();
  game.PointerMove(487, 368);
  Pixels screen = Frame(game, "clear_dialog");
  ExpectOnTop(game, screen, 487, 368, "Exit_Main_No_d", "Exit_Main");
  ExpectOnTop(game, screen, 210, 300, "Exit_Main", "HighScore_Table_row");
  ExpectOnTop(game, screen, 311, 240, "HighScore_Clear_Word", "Exit_Main");
}

TEST(Screenshots, SubScreensShowTheirPanelAndButtonsOverTheBackground) {
  GameHarness game;
  const struct {
    uint8_t screen;
    const char* name;
    int x, y;
    const char* top;
    const char* beneath;
  } cases[] = {
      {ScreenHelp, "help", 60, 545, "Help_prev", "menuPodmenu"},
      {ScreenOptions, "options", 300, 345, "Options_Country", "menuPodmenu"},
      {ScreenHighScores, "high_scores", 60, 545, "HighScore_Clear_n", "menuPodmenu"},
      {ScreenClanChoice, "clan_choice", 30, 480, "menuPodmenu", "menu"},
  };
  for (const auto& c : cases) {
    ShowScreen(game, c.screen);
    Pixels screen = Frame(game, c.name);
    ExpectOnTop(game, screen, c.x, c.y, c.top, c.beneath);
  }
}

TEST(Screenshots, TheHoveredClanPictureLightsUp) {
  GameHarness game;
  ShowScreen(game, ScreenClanChoice);
  game.PointerMove(250, 450);
  Pixels plain = Frame(game);
  game.PointerMove(300, 300);
  Pixels lit = Frame(game, "clan_choice_dragons");
  EXPECT_NE(At(lit, 330, 250), At(plain, 330, 250));  // Dragons lit
  EXPECT_EQ(At(lit, 110, 250), At(plain, 110, 250));  // Bulldogs unchanged
}

TEST(Screenshots, HelpAboutPageShowsTheLogo) {
  GameHarness game;
  game.form->HelpPage = 3;
  game.form->SetScreen(ScreenHelp);
  game.Frames(1);  // the page's first frame adds the logo
  Pixels screen = Frame(game, "help_about");
  ExpectOnTop(game, screen, 136, 328, "zyq_active", "menuPodmenu");
}

// The current choice of each option line is written in white exactly over the same word of
// the black label (its dark outline then lies around the label's glyphs).
TEST(Screenshots, TheCurrentOptionWordIsWhiteOverItsLabel) {
  GameHarness game;
  game.form->GameMusic = true;
  ShowScreen(game, ScreenOptions);

  Canvas& canvas = game.form->DXDraw.GetCanvas();
  canvas.Font = TFontSpec{"Arial", 18, clBlack};
  const int left = 62 + canvas.TextWidth("MUSIC: ");
  const int right = left + canvas.TextWidth("ON");
  auto count = [&](const Pixels& pixels, auto test) {
    int n = 0;
    for (int y = 285; y < 285 + 24; ++y)
      for (int x = left; x < right; ++x) n += test(At(pixels, x, y));
    return n;
  };
  auto white = [](uint32_t p) { return p == 0xFFFFFF; };
  auto dark = [](uint32_t p) { return (p >> 16 & 0xFF) < 80 && (p >> 8 & 0xFF) < 80 && (p & 0xFF) < 80; };

  Pixels on = Frame(game, "options_music_on");
  game.form->GameMusic = false;
  Pixels off = Frame(game, "options_music_off");

  EXPECT_GT(count(on, white), 40);
  EXPECT_EQ(count(off, white), 0);
  EXPECT_GT(count(off, dark), 40);
  // The white glyphs lie on their black twins: a white word even a pixel off would leave
  // many of its solid pixels where the label's word had none.
  int onTwin = 0;
  for (int y = 285; y < 285 + 24; ++y)
    for (int x = left; x < right; ++x) onTwin += white(At(on, x, y)) && dark(At(off, x, y));
  EXPECT_GE(onTwin * 10, count(on, white) * 9);
}

}  // namespace
