// The main menu: the menu column over the tiled background. Its items light up only under
// the pointer (screens/mouse_navigation.cpp); it writes no text.
#include "app/main_form.h"

void TMainForm::EnterMainMenu() {
  // Back from the race, whose screen hides the pointer, it shows again at once.
  DXDraw.SetCursor(TCursorShape::crArrow);
  if (LeftRace) PlayMusic("1");
  LeftRace = false;
  HelpPage = 1;
  AddMenuColumn();
}

void TMainForm::MainMenuFrame() { MenuFrameBase(false); }
