// The high-score screen.
#include "app/main_form.h"

void TMainForm::EnterHighScores() {}
void TMainForm::HighScoresFrame() { DXDraw.Fill(clBlack); }
