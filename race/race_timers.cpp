// The plain timers of the race and of the splash and game-over screens. They may still fire
// once after the race screen is left; what they change is reset by the next race start.
#include <cmath>

#include "app/main_form.h"

void TMainForm::Timer1Timer() {
  Timer1.SetEnabled(false);
  if (Screen == ScreenSplash)
    SetScreen(ScreenMainMenu);
  else if (Screen == ScreenGameOver)
    CheckHighScore();
}

void TMainForm::Timer_LevelTimer() {
  Timer_Level.SetEnabled(false);
}

void TMainForm::Timer_NitroTimer() {
  // The boost lasts five ticks; then the speed from before the canister comes back.
  ++RaceState.NitroSeconds;
  if (RaceState.NitroSeconds == 5) {
    Timer_Nitro.SetEnabled(false);
    RaceState.Speed = RaceState.SpeedBeforeNitro;
    RaceState.NitroSeconds = 0;
    RaceState.NitroOn = false;
  }
}

void TMainForm::Timer_policeTimer() {
  Timer_police.SetEnabled(false);
  RaceState.PoliceAlert = false;
}

// Never started; kept with the other timers of the window.
void TMainForm::Timer_LevComplTimer() {}
