// What the game controller stands for on each screen: the race's keys while driving, Enter
// where the keyboard's Enter moves on, and the mouse wherever the pointer is what acts.
#include "app/main_form.h"

TPadRole TMainForm::PadRole() const {
  if (watch_) return TPadRole::Viewer;
  switch (Screen) {
    case ScreenRace:
      // The exit confirmation is answered with the pointer, as on the menus.
      return GameMainExit ? TPadRole::Pointer : TPadRole::Race;
    case ScreenSplash:
    case ScreenGameOver:
      return TPadRole::Confirm;
    case ScreenMainMenu:
    case ScreenClanChoice:
    case ScreenHelp:
    case ScreenOptions:
    case ScreenHighScores:
      return TPadRole::Pointer;
    default:
      return TPadRole::None;
  }
}
