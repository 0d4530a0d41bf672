// The splash: the title over its own tiled background, with the menu music. Timer1 moves
// it on to the main menu after four seconds; a key or a click does so at once.
#include "app/main_form.h"
#include "screens/screen_parts.h"

void TMainForm::EnterSplash() {
  LeftRace = false;
  PlayMusic("1");
  AddTiledBackground(SpriteEngine, "mySplash_fon");
  AddImage(SpriteEngine, "mySplash", 150, 250, 100);
  Timer1.SetEnabled(true);
}

// The background covers the surface, so nothing needs clearing.
void TMainForm::SplashFrame() { MenuFrameBase(false); }
