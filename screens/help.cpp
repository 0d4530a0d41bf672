// The three help pages.
#include "app/main_form.h"

void TMainForm::EnterHelp() {}
void TMainForm::HelpFrame() { DXDraw.Fill(clBlack); }
