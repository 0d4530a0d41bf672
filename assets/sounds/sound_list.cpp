// The wave list: every sound with the settings the game plays it with.
#include "recipes.h"

namespace sfx {

const std::vector<SoundRecipe>& AllSounds() {
  // name, looped, most playing at once, frequency, pan, volume, recipe
  static const std::vector<SoundRecipe> sounds = {
      // Explosions may overlap (a rocket into traffic, a police car wrecked nearby).
      {"boom", false, 4, 0, 0, 100, MakeBoom},
      {"boom_stena", false, 3, 0, 0, 100, MakeBoomStena},
      {"dead", false, 1, 0, 0, 100, MakeDead},
      {"luja", false, 2, 0, 0, 100, MakeLuja},
      // Requested on every frame the handbrake is held: one restart-safe copy.
      {"ruchnik", false, 1, 0, 0, 100, MakeRuchnik},
      // Loops from the police car's arrival until the game stops it.
      {"police", true, 1, 0, 0, 100, MakePolice},
      // Automatic fire: volleys follow each other faster than a shot dies away.
      {"shoot", false, 4, 0, 0, 100, MakeShoot},
      {"live", false, 1, 0, 0, 100, MakeLive},
      {"bell", false, 2, 0, 0, 100, MakeBell},
      {"beep", false, 3, 0, 0, 100, MakeBeep},
      // Engine bands, requested on every race frame: non-looped, one copy, built so that
      // a restart on every frame is one continuous tone (see recipes_engine.cpp).
      {"back1", false, 1, 0, 0, 100, MakeBack1},
      {"forward1", false, 1, 0, 0, 100, MakeForward1},
      {"forward2", false, 1, 0, 0, 100, MakeForward2},
      {"viva", false, 1, 0, 0, 100, MakeViva},
      {"pause", false, 1, 0, 0, 100, MakePause},
      {"after_pause", false, 1, 0, 0, 100, MakeAfterPause},
      {"button_up", false, 1, 0, 0, 100, MakeButtonUp},
      {"button_down", false, 2, 0, 0, 100, MakeButtonDown},
  };
  return sounds;
}

}  // namespace sfx
