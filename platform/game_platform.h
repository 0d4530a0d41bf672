#pragma once
// The real services of the game: SDL window, input, sound and music, curl, the clock.
#include <string>

#include "platform/platform_set.h"

TPlatformSet MakeGamePlatform(const std::string& caption);
// Says why the game could not start, in a message box when one can be shown.
void ReportStartFailure(const std::string& text);
// Says why a replay to watch was refused: on standard error, and in a message box too
// where a display may show one, since a replay opened from the desktop has no terminal.
void ReportReplayRefusal(const std::string& text);

// The services a replay is played on: the clock and the input it brings and a random
// source it seeds. With a window, the real sound, music and message boxes; headless, SDL's
// dummy drivers, no sound or music, and errors kept in `messages` for the caller.
TPlatformSet MakeReplayPlatform(const std::string& caption, bool window,
                                std::unique_ptr<Clock> clock, std::unique_ptr<InputDevice> input);
