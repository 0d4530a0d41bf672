// The main menu.
#include "app/main_form.h"

void TMainForm::EnterMainMenu() {}
void TMainForm::MainMenuFrame() { DXDraw.Fill(clBlack); }
