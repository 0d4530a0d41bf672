#pragma once
// Helpers shared by the menu tests: going to a screen, finding sprites by class, counting
// sounds and reading the back buffer.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/game_harness.h"

// The game past its splash, on `screen`, with one frame drawn.
inline void ShowScreen(GameHarness& game, uint8_t screen) {
  game.form->SetScreen(screen);
  game.Frames(1);
}

// Live sprites of a class (subclasses included).
template <class T>
int Alive(GameHarness& game) {
  return game.form->SpriteEngine.CountOf<T>();
}

template <class T>
T* FirstAlive(GameHarness& game) {
  auto& engine = game.form->SpriteEngine;
  for (int i = 0; i < engine.Count(); ++i)
    if (auto* t = dynamic_cast<T*>(engine.Items(i)); t && !t->Deaded()) return t;
  return nullptr;
}

inline int Played(GameHarness& game, const std::string& sound) {
  return game.fakes.waves->CountPlayed(sound);
}

// One pixel of the back buffer as 0xRRGGBB.
inline uint32_t PixelAt(GameHarness& game, int x, int y) {
  return game.form->DXDraw.ReadPixels()[static_cast<size_t>(y) * Display::SurfaceWidth + x];
}

// The folder where the screenshot tests leave their pictures for a person to look at.
inline std::filesystem::path ScreenshotFolder() {
  std::filesystem::path folder = std::filesystem::current_path() / "screenshots";
  std::filesystem::create_directories(folder);
  return folder;
}

// A press of the left button where the pointer has just moved to (a press acts at the last
// pointer position, not at its own).
inline void ClickAt(GameHarness& game, int x, int y) {
  game.PointerMove(x, y);
  game.Click(x, y);
}

inline void RightClickAt(GameHarness& game, int x, int y) {
  game.PointerMove(x, y);
  game.form->MouseDown(TMouseButton::mbRight, 0, x, y);
}
