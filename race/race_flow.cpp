// Race start, level start, the scene of a new car, and the game-over screen.
#include "app/main_form.h"

void TMainForm::EnterRace() {}
void TMainForm::NextLevel() {}
void TMainForm::ByeByeMyCar() {}
void TMainForm::EnterGameOver() {}
void TMainForm::GameOverFrame() { DXDraw.Fill(clBlack); }
