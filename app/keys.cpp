// Key-down events, screen by screen, then the full-screen key on every screen; key releases
// matter only to typing.
#include "app/main_form.h"

void TMainForm::FormKeyDown(uint16_t key, TShiftState shift) {
  const bool alt = shift & ssAlt;
  const bool enterWithoutAlt = key == vk::Return && !alt;

  switch (Screen) {
    case ScreenSplash:
      if (key == vk::Escape || enterWithoutAlt) SetScreen(ScreenMainMenu);
      break;

    case ScreenMainMenu:
      if (key == vk::Escape) GameMainExitClick();
      if (enterWithoutAlt) SetScreen(ScreenClanChoice);
      break;

    case ScreenRace:
      // Neither pause nor Escape acts while the level banner shows.
      if (key == vk::Letter('P') && !Timer_Level.Enabled() && !GameMainExit) {
        RaceState.Paused = !RaceState.Paused;
        RaceState.Driving = !RaceState.Driving;
      }
      if (shift & ssCtrl) FireWeapon();
      if (key == vk::Escape && !Timer_Level.Enabled() && !RaceState.Paused && !GameMainExit) {
        RaceState.Driving = false;
        GameMainExitClick();
      }
      break;

    case ScreenHelp:
      if (key == vk::Escape) SetScreen(ScreenMainMenu);
      break;

    case ScreenOptions:
      if (key == vk::Escape) SetScreen(ScreenMainMenu);
      TextEntryKey(key);
      break;

    case ScreenHighScores:
      if (key == vk::Escape) {
        if (GameClearHighScore) {
          SetScreen(ScreenHighScores);
          GameClearHighScoreClick();
        } else {
          SetScreen(ScreenMainMenu);
        }
      }
      break;

    case ScreenGameOver:
      // Back to the menu only once the qualification has run and found no place.
      if ((key == vk::Escape || key == vk::Return) && Score <= HighScores[HighScoreCount - 1].Score &&
          !Timer1.Enabled()) {
        GameClock.Sleep(200);
        SetScreen(ScreenMainMenu);
      }
      TextEntryKey(key);
      if (enterWithoutAlt) InsertHighScore();
      break;

    default:
      break;
  }

  if (key == vk::Return && alt) GameFullScreenClick();
}

void TMainForm::FormKeyUp(uint16_t key) {
  if (Screen == ScreenOptions) TextEntryKeyUp(key);
}
