#pragma once
// The game's three music modules, each composed in its own file beside this one.

#include "assets/music/xm_writer.h"

namespace music {

xm::Module MenuModule();      // Music/Menu.xm: moody, mid-tempo, A minor
xm::Module MainModule();      // Music/Main.xm: the race, driving and fast, E minor
xm::Module GameOverModule();  // Music/GameOver.xm: short and sombre, D minor

}  // namespace music
