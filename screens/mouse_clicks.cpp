// Button presses on the menu screens and dialogs: what a click on each button means. A
// press acts where the last pointer move left the pointer, not at its own position.
#include <utility>

#include "app/main_form.h"
#include "screens/pointer_areas.h"
#include "screens/web_links.h"

using namespace pointer_areas;

namespace {

// One button press, acting at the last stored pointer position. A hit does not end the
// press: the later steps are tested too, against the screen that is current by then.
class TPointerPress {
 public:
  TPointerPress(TMainForm& form, TMouseButton button)
      : form_(form), left_(button == TMouseButton::mbLeft) {}

  bool Left() const { return left_; }
  bool Over(const TArea& area) const { return area.Contains(form_.MouseX, form_.MouseY); }
  void ClickSound() { form_.PlaySound("button_down", false); }

  void LogoGroup() {
    if (!Over(kLogo)) return;
    form_.GoWeb(kMakerSite);
    ClickSound();
  }
  void ColumnGroup() {
    for (const TColumnItem& item : kColumn) {
      if (!Over(item.area)) continue;
      switch (item.action) {
        case TColumnAction::Screen:
          form_.SetScreen(item.screen);
          break;
        case TColumnAction::Web:
          form_.GoWeb(kMakerSite);
          break;
        case TColumnAction::ExitDialog:
          form_.GameMainExitClick();
          break;
      }
      ClickSound();
      return;
    }
  }
  // Yes and No of the exit confirmation on a menu screen: the sound comes first, since
  // closing the confirmation plays its own.
  void ExitDialogGroup() {
    if (Over(kYes)) {
      ClickSound();
      form_.GameMainExitClick();
      form_.Terminate();
    } else if (Over(kNo)) {
      ClickSound();
      form_.GameMainExitClick();
      form_.SetScreen(ScreenMainMenu);
    }
  }
  void ExitDialogOrColumn() { form_.GameMainExit ? ExitDialogGroup() : ColumnGroup(); }
  // While a confirmation is open it is in charge: after the logo, only its Yes and No act
  // and the screen's own buttons beneath it wait. True when the press is spent on it.
  bool HeldByExitDialog() {
    if (!form_.GameMainExit) return false;
    ExitDialogGroup();
    return true;
  }
  // A button that goes to a screen, with the click sound after it.
  void ScreenButton(const TArea& area, uint8_t screen) {
    if (!Over(area)) return;
    form_.SetScreen(screen);
    ClickSound();
  }

 private:
  TMainForm& form_;
  bool left_;
};

bool BeatsLastEntry(const TMainForm& form) {
  return form.Score > form.HighScores[HighScoreCount - 1].Score;
}

void RaceSteps(TMainForm& form, TPointerPress& press) {
  // Any button answers the race's exit confirmation.
  if (!form.GameMainExit) return;
  if (press.Over(kYes)) {
    press.ClickSound();
    form.GameMainExitClick();
    form.SetScreen(BeatsLastEntry(form) ? ScreenGameOver : ScreenMainMenu);
  } else if (press.Over(kNo)) {
    press.ClickSound();
    form.GameMainExitClick();
    form.RaceState.Driving = true;  // the race goes on from where it stood
  }
}

void ClanChoiceSteps(TMainForm& form, TPointerPress& press) {
  press.LogoGroup();
  // The exit confirmation cannot open on this screen, and a screen change closes it.
  press.ColumnGroup();
  press.ScreenButton(kBackClick, ScreenMainMenu);
  for (auto [area, clan] : {std::pair{kBulldogs, 1}, std::pair{kDragons, 2}}) {
    if (!press.Over(area)) continue;
    form.RaceState.Clan = static_cast<uint8_t>(clan);
    form.SetScreen(ScreenRace);
    press.ClickSound();
  }
}

void HelpSteps(TMainForm& form, TPointerPress& press) {
  press.LogoGroup();
  if (press.HeldByExitDialog()) return;
  press.ColumnGroup();
  press.ScreenButton(kRowMiddle, ScreenMainMenu);
  // The page stays within 1 to 3; at either end the button does nothing, not even a sound.
  if (press.Over(kRowLeft) && form.HelpPage > 1) {
    --form.HelpPage;
    form.SetScreen(ScreenHelp);
    press.ClickSound();
  }
  if (press.Over(kRowRightClick) && form.HelpPage < 3) {
    ++form.HelpPage;
    form.SetScreen(ScreenHelp);
    press.ClickSound();
  }
}

void OptionsSteps(TMainForm& form, TPointerPress& press) {
  press.LogoGroup();
  if (press.HeldByExitDialog()) return;
  press.ColumnGroup();
  if (!form.Edit1.Text.empty()) form.GamegoEdit = false;

  // Only a click on the word that is not the current setting switches it.
  if (press.Over(kWindowWord) && form.GameFullScreen) {
    form.GameFullScreenClick();
    press.ClickSound();
  } else if (press.Over(kFullScreenWord) && !form.GameFullScreen) {
    form.GameFullScreenClick();
    press.ClickSound();
  } else if (press.Over(kMusicOnWord) && !form.GameMusic) {
    form.GameMusicClick();
    press.ClickSound();
    form.PlayMusic("1");
  } else if (press.Over(kMusicOffWord) && form.GameMusic) {
    form.GameMusicClick();
    press.ClickSound();
    form.StopMusic();
  } else if (press.Over(kSoundOnWord) && !form.GameSound) {
    form.GameSoundClick();
    press.ClickSound();  // heard: the sound is on now
  } else if (press.Over(kSoundOffWord) && form.GameSound) {
    form.GameSoundClick();
    press.ClickSound();  // silent: the sound is off now
  } else if (press.Over(kCountryBox)) {
    form.GamegoEdit = true;  // typing goes into the country
    press.ClickSound();
  } else {
    press.ScreenButton(kRowMiddle, ScreenMainMenu);
  }
}

void HighScoresSteps(TMainForm& form, TPointerPress& press) {
  press.LogoGroup();
  if (press.HeldByExitDialog()) return;
  if (!form.GameClearHighScore) press.ColumnGroup();

  if (form.GameClearHighScore) {
    if (press.Over(kYes)) {
      // The default table, and the screen built afresh, which closes the confirmation.
      form.ResetHighScores();
      form.RemoveBestReplays();
      press.ClickSound();
    } else if (press.Over(kNo)) {
      form.GameClearHighScoreClick();
      press.ClickSound();
    }
    return;
  }
  if (press.Over(kRowLeft)) {
    form.GameClearHighScoreClick();  // opens the clear-table confirmation
    press.ClickSound();
  } else if (press.Over(kBackClick)) {
    form.SetScreen(ScreenMainMenu);
    press.ClickSound();
  } else if (press.Over(kRowRightClick)) {
    form.GoWeb(OnlineTableAddress(form.ResultServer));
    press.ClickSound();
  } else if (const int row = PlayMarkAt(form.MouseX, form.MouseY);
             row && form.RowHasReplay[row - 1]) {
    // The entry's race, played over the screen; the sound comes first, as the replay
    // brings its own.
    press.ClickSound();
    form.WatchReplayFile(form.KeptReplayOfRow(row));
  }
}

void GameOverSteps(TMainForm& form, TPointerPress& press) {
  // Nothing while the game-over picture has the screen to itself.
  if (form.Timer1.Enabled()) return;
  if (form.Score < form.HighScores[HighScoreCount - 1].Score) {
    form.GameClock.Sleep(200);
    form.SetScreen(ScreenMainMenu);
    return;
  }
  if (!form.Edit2.Text.empty()) form.GamegoEdit = false;
  if (press.Over(kNameField)) {
    form.GamegoEdit = true;  // typing goes into the name
    press.ClickSound();
  } else if (press.Over(kSendBox)) {
    form.GameSendResultClick();
    press.ClickSound();
  }
}

}  // namespace

void TMainForm::DXDrawMouseDown(TMouseButton button, TShiftState, int, int) {
  TPointerPress press(*this, button);
  switch (Screen) {
    case ScreenSplash:
      if (!press.Left()) return;
      SetScreen(ScreenMainMenu);
      Timer1.SetEnabled(false);
      return;
    case ScreenMainMenu:
      press.LogoGroup();  // any button
      if (press.Left()) press.ExitDialogOrColumn();
      return;
    case ScreenRace:
      RaceSteps(*this, press);
      return;
    default:
      break;
  }
  if (!press.Left()) return;
  switch (Screen) {
    case ScreenClanChoice:
      ClanChoiceSteps(*this, press);
      break;
    case ScreenHelp:
      HelpSteps(*this, press);
      break;
    case ScreenOptions:
      OptionsSteps(*this, press);
      break;
    case ScreenHighScores:
      HighScoresSteps(*this, press);
      break;
    case ScreenGameOver:
      GameOverSteps(*this, press);
      break;
    default:
      break;
  }
}

void TMainForm::GoWeb(const std::string& url) {
  Platform.browser->OpenUrl(url);
}
