#pragma once
// The real services of the game: SDL window, input, sound and music, curl, the clock.
#include <string>

#include "platform/platform_set.h"

TPlatformSet MakeGamePlatform(const std::string& caption);
// Says why the game could not start, in a message box when one can be shown.
void ReportStartFailure(const std::string& text);
