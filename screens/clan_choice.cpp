// The clan choice: the two gangs' pictures, which light up under the pointer; a click on
// one starts the race (screens/mouse_navigation.cpp).
#include "app/main_form.h"
#include "screens/screen_parts.h"
#include "screens/surface_text.h"

namespace {

// Drawn straight onto the back buffer over the sprites, afresh each frame: the lit picture
// while the pointer is inside its rectangle (bounds inclusive), the plain one otherwise.
struct THoverPicture {
  int x, y, right, bottom;
  const char* lit;
  const char* plain;
};
const THoverPicture kHoverPictures[] = {
    {187, 523, 323, 554, "HighScore_Back_d", "HighScore_Back_n"},
    {45, 200, 245, 400, "BuldogsPic", "BuldogsPic_na"},
    {265, 200, 465, 400, "DragonsPic", "DragonsPic_na"},
};

}  // namespace

void TMainForm::EnterClanChoice() {
  BeginSubScreen(*this, 145, 300);
  if (LeftRace) PlayMusic("1");
  LeftRace = false;
  AddImage(SpriteEngine, "BuldogsPic", 45, 200, 2);
  AddImage(SpriteEngine, "DragonsPic", 265, 200, 2);
  AddImage(SpriteEngine, "HighScore_Back_n", 187, 523, 2);
  AddMenuColumn();
}

void TMainForm::ClanChoiceFrame() {
  MenuFrameBase(true);
  TTextBlock text(DXDraw, TextFontName, 20);
  text.Out(170, 120, "START GAME");
  text.Out(90, 400, "Bulldogs");
  text.Out(315, 400, "Dragons");

  for (const THoverPicture& p : kHoverPictures) {
    bool lit = MouseX >= p.x && MouseX <= p.right && MouseY >= p.y && MouseY <= p.bottom;
    const TPictureItem& picture = ImageList.Find(lit ? p.lit : p.plain);
    picture.Draw(DXDraw, 0,
                 TRect{p.x, p.y, p.x + picture.PatternWidth(), p.y + picture.PatternHeight()});
  }
}
