// The options screen.
#include "app/main_form.h"

void TMainForm::EnterOptions() {}
void TMainForm::OptionsFrame() { DXDraw.Fill(clBlack); }
