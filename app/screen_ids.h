#pragma once
#include <cstdint>

// The screens of the game. There is no screen 8; 0 means no screen yet.
enum : uint8_t {
  ScreenSplash = 1,
  ScreenMainMenu = 2,
  ScreenClanChoice = 3,
  ScreenRace = 4,
  ScreenHelp = 5,
  ScreenOptions = 6,
  ScreenHighScores = 7,
  ScreenGameOver = 9,
};
