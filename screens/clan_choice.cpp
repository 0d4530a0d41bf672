// The clan choice.
#include "app/main_form.h"

void TMainForm::EnterClanChoice() {}
void TMainForm::ClanChoiceFrame() { DXDraw.Fill(clBlack); }
