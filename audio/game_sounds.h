#pragma once
// Every sound the game plays, by its name in the wave list. A wave list that lacks any of
// them is broken: the game would raise an error at that sound, once per frame for the
// engine sounds, so it refuses to start instead.
#include <array>
#include <string_view>

inline constexpr std::array<std::string_view, 18> kGameSounds = {
    "boom",     "boom_stena", "dead",  "luja",        "ruchnik",   "police",
    "shoot",    "live",       "bell",  "beep",        "back1",     "forward1",
    "forward2", "viva",       "pause", "after_pause", "button_up", "button_down"};
