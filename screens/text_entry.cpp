// Typing into the country and name fields.
#include "app/main_form.h"

void TMainForm::TextEntryKey(uint16_t) {}
