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
      // While the exit confirmation is open only its own key acts: Escape closes it.
      if (key == vk::Escape)
        GameMainExitClick();
      else if (enterWithoutAlt && !GameMainExit)
        SetScreen(ScreenClanChoice);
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

    case ScreenOptions: {
      // Escape answers an open exit confirmation as its "No" does: back to the main menu.
      // Nothing is typed under the confirmation.
      const bool confirmationOpen = GameMainExit;
      if (key == vk::Escape) SetScreen(ScreenMainMenu);
      if (!confirmationOpen) TextEntryKey(key);
      break;
    }

    case ScreenHighScores:
      // With the clear-table confirmation open, Escape rebuilds the screen, which closes it.
      if (key == vk::Escape) SetScreen(GameClearHighScore ? ScreenHighScores : ScreenMainMenu);
      break;

    case ScreenGameOver:
      // Tab types nothing: it watches the race just lost, and the screen waits for it.
      if (key == vk::Tab && LastReplay) {
        WatchReplay(*LastReplay);
        break;
      }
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
