#pragma once
// The game's sounds: how each one is made and the playback settings stored with it in
// the wave list.
#include <string>
#include <vector>

#include "synth.h"

namespace sfx {

struct SoundRecipe {
  std::string name;     // the name the game plays it by
  bool looped = false;  // plays in a loop until stopped
  int mostPlaying = 0;  // copies that may sound together (0: no limit)
  int frequency = 0;    // playback rate in Hz (0: as recorded)
  int pan = 0;          // -100 left .. 100 right
  int volume = 100;     // 0..100
  Signal (*make)() = nullptr;
};

// Every sound of the game, in the order of the wave list.
const std::vector<SoundRecipe>& AllSounds();

// Crashes, shots and splashes.
Signal MakeBoom();
Signal MakeBoomStena();
Signal MakeDead();
Signal MakeShoot();
Signal MakeLuja();

// Sounds the game keeps requesting while a state lasts, and the siren.
Signal MakeBack1();
Signal MakeForward1();
Signal MakeForward2();
Signal MakeRuchnik();
Signal MakePolice();

// Jingles and the menu's ticks.
Signal MakeLive();
Signal MakeBell();
Signal MakeBeep();
Signal MakeViva();
Signal MakePause();
Signal MakeAfterPause();
Signal MakeButtonUp();
Signal MakeButtonDown();

}  // namespace sfx
