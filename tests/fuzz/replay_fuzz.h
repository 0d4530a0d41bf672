#pragma once
// What must hold for the replay reader on any bytes at all, shared by the libFuzzer target
// (replay_fuzz.cpp) and the damage check that runs in every test run (replay_damage_check.cpp).
#include <string>
#include <string_view>

#include "storage/replay_file.h"

// Reads `bytes` as a replay of this game's version into `read`. Returns what went wrong, or
// an empty string when the reader behaved: it refused the bytes with a message, or it
// accepted a replay that is written and read back the same.
std::string ReplayReadFault(std::string_view bytes, TReplayRead& read);
