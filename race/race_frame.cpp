// The race's work in every frame after the sprites have moved.
#include "app/main_form.h"

void TMainForm::RaceFrame() { DXDraw.Fill(clBlack); }
