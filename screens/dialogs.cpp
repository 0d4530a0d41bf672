// The exit and clear-table confirmations, the name entry with its send box, and the caret.
#include "app/main_form.h"

void TMainForm::OpenExitDialog() {}
void TMainForm::OpenClearDialog() {}
void TMainForm::CloseDialogPictures() {}
void TMainForm::OpenNameEntry() {}
void TMainForm::ShowSendTick(bool) {}
void TMainForm::AddCaret() {}
void TMainForm::KillCarets() {}
