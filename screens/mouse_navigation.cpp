// The pointer: highlights under it and clicks on the menu screens and dialogs.
#include "app/main_form.h"

void TMainForm::DXDrawMouseDown(TMouseButton, TShiftState, int, int) {}
void TMainForm::DXDrawMouseMove(TShiftState, int, int) {}
void TMainForm::GoWeb(const std::string& url) { Platform.browser->OpenUrl(url); }
