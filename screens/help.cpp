// The three help pages: the game's overview, the controls, and the about page with the
// logo. The page buttons turn them (screens/mouse_navigation.cpp).
#include "app/main_form.h"
#include "screens/screen_parts.h"
#include "screens/surface_text.h"
#include "screens/web_links.h"

namespace {

// A line of a help page: where its text starts on the back buffer, the font size it is written at,
// and the text itself.
struct THelpLine {
  int x, y, size;
  const char* text;
};

// The first page: a title at size 16 and body lines at size 11, 20 pixels apart from y 190 down.
const THelpLine kOverview[] = {
    {80, 162, 16, "GAME OVERVIEW AND OBJECTIVES"},
    {40, 190, 11, "Two clans have been long time struggling for the territory."},
    {40, 210, 11, "The first - bulldogs clan - these guys never give up, and they"},
    {40, 230, 11, "and the two colors - blue and grey. The second - dragons clan."},
    {40, 250, 11, "They just burn everything on the way and nothing may stop them."},
    {40, 270, 11, "Their colors are: yellow and red."},
    {40, 290, 11, "The last town is left - the first to occupy it wins"},
    {40, 310, 11, "the decade long war. The whole armory is at your disposal:"},
    {40, 330, 11, "pistols, automatic guns, bazookas and rockets, speedy cars"},
    {40, 350, 11, "and a hip of different bonuses to help you in this war."},
    {40, 370, 11, "posts crooked and a lot of crashed abandoned cars."},
    {40, 390, 11, "Just don't forget to collect the arms that your assistants"},
    {40, 410, 11, "will deliver to you by jeeps."},
    {40, 430, 11, "One town."},
    {40, 450, 11, "Two clans and only one is going to survive. "},
    {40, 470, 11, "Well? Shall we go for a hell of a ride?"},
};

// The controls page: two headings at size 16, each followed by lines at size 10 spaced 20 pixels
// apart.
const THelpLine kControls[] = {
    {197, 162, 16, "CONTROLS"},
    {40, 190, 16, "MENU NAVIGATIONS"},
    {40, 220, 10, "Use the cursor keys or mouse to move the menu cursor up and down"},
    {40, 240, 10, "Press the \"Enter\" key or any mouse button to enter menu options."},
    {40, 260, 10, "Press the \"Left Arrow\", \"Right Arrow\" keys or any mouse button"},
    {40, 280, 10, "to change a menu option."},
    {40, 300, 10, "Press \"Escape\" to back from the submenu to Main Menu."},
    {40, 350, 16, "GAME NAVIGATIONS"},
    {40, 380, 10, "Use the keys \"Up Arrow\",\"Left Arrow\" and \"Right Arrow\""},
    {40, 400, 10, "to move your car."},
    {40, 420, 10, "Use the key \"Space\" to brake."},
    {40, 440, 10, "Use the key \"Control\" to fire with guns. [bonus]"},
    {40, 460, 10, "Use the keys \"P\" to pause or resume the game."},
    {40, 480, 10, "Use \"Escape\" key to quit the game to Main Menu."},
    {40, 500, 10, "Use \"Alt\"+\"Enter\" keys to change window/full screen modes."},
};

// The about page's lines start at x 231, right of the logo that DrawHelpAbout places at x 100.
const THelpLine kAbout[] = {
    {224, 162, 16, "ABOUT"},
    {231, 290, 12, "Asphalt Feud Riders, v.2.0"},
    {231, 310, 10, "(c) 2026 Asphalt Feud Riders team"},
    {231, 330, 10, "Published by the Asphalt Feud Riders team"},
    {231, 360, 10, kMakerSite},
};

// Taking the array by reference lets N follow each page's own line count. It runs every frame,
// because the frame clears the buffer before the sprites are drawn and the text goes over them.
template <size_t N>
void WritePage(TMainForm& form, const THelpLine (&lines)[N]) {
  // The exit confirmation hides the page's text.
  if (form.GameMainExit) return;
  // A block needs a size to be made, so it starts with the first line's size; the loop still sets
  // a size for every line.
  TTextBlock text(form.DXDraw, form.TextFontName, lines[0].size);
  for (const THelpLine& line : lines) {
    // Sizes change within a page (title 16, body 10 or 11), so each line sets its own size before
    // it is written.
    text.SetSize(line.size);
    text.Out(line.x, line.y, line.text);
  }
}

// The lit logo of the about page; its own class tells whether this page has it yet.
class THelpLogo final : public TImageSprite {
 public:
  // Z 15 keeps the logo above the panel and the bottom-row buttons and highlights (Z 0 to 2), but
  // below the exit confirmation's pieces (Z 901 and 902).
  explicit THelpLogo(TSpriteEngine& engine) : TImageSprite(engine) {
    SetImage("zyq_active");
    X = 100;
    Y = 300;
    SetZ(15);
  }
};

}  // namespace

void TMainForm::EnterHelp() {
  // A pointer coming from the column is moved to (255, 320), inside the panel.
  BeginSubScreen(*this, 255, 320);
  AddImage(SpriteEngine, "Help_prev", 38, 523, 1);
  AddImage(SpriteEngine, "Help_back_n", 186, 523, 1);
  AddImage(SpriteEngine, "Help_next", 336, 523, 1);
  AddMenuColumn();
}

// The page text and then the title are written after the sprites, so they lie over every sprite.
// Only the page text checks the exit confirmation; the title is written under it too.
void TMainForm::HelpFrame() {
  MenuFrameBase(true);
  // A page outside 1 to 3 gets only the title.
  switch (HelpPage) {
    case 1: DrawHelpOverview(); break;
    case 2: DrawHelpControls(); break;
    case 3: DrawHelpAbout(); break;
    default: break;
  }
  TTextBlock(DXDraw, TextFontName, 20).Out(218, 120, "HELP");
}

void TMainForm::DrawHelpOverview() { WritePage(*this, kOverview); }

void TMainForm::DrawHelpControls() { WritePage(*this, kControls); }

void TMainForm::DrawHelpAbout() {
  // The logo comes with the page's first frame, also under the exit confirmation, and goes
  // with the screen (turning the page re-enters it).
  if (SpriteEngine.CountOf<THelpLogo>() == 0) SpriteEngine.Spawn<THelpLogo>();
  WritePage(*this, kAbout);
}
