// The splash screen.
#include "app/main_form.h"

void TMainForm::EnterSplash() {}
void TMainForm::SplashFrame() { DXDraw.Fill(clBlack); }
