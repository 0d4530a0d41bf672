// Pictures of the real game for the README and the software centre: the main menu and a
// race under way. The game runs headless on the test harness, with its own test clock and
// random source, so every build draws the same two pictures from the same game data.
//
// Usage: make_screenshots <game folder holding Data/> <output folder>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/game_harness.h"

namespace {

bool Save(GameHarness& game, const std::filesystem::path& file) {
  if (!game.form->DXDraw.SavePng(file.string())) {
    std::fprintf(stderr, "make_screenshots: cannot write %s\n", file.c_str());
    return false;
  }
  return true;
}

// The main menu with the pointer resting on its first item, lit as a player sees it.
bool MenuShot(GameHarness& game, const std::filesystem::path& file) {
  game.form->SetScreen(ScreenMainMenu);
  game.Frames(2);
  game.PointerMove(700, 160);
  game.Frames(2);
  return Save(game, file);
}

// A Dragons car some way into its first level: the intro truck gone, traffic and rivals
// on the road, the car weaving between the lanes at speed.
bool RaceShot(GameHarness& game, const std::filesystem::path& file) {
  TMainForm& form = *game.form;
  form.RaceState.Clan = 2;
  form.SetScreen(ScreenRace);
  auto& held = game.fakes.input->held;
  for (int i = 0; i < 2000 && !(form.RaceState.Driving && !form.RaceState.IntroRunning); ++i)
    game.Frames(1);
  held.Up = true;
  for (int frame = 0; frame < 420; ++frame) {
    // A short weave left and back, so the car is not in its starting lane.
    held.Left = frame >= 150 && frame < 180;
    held.Right = frame >= 300 && frame < 315;
    game.Frames(1);
  }
  if (form.Screen != ScreenRace) {
    std::fprintf(stderr, "make_screenshots: the race ended before its picture\n");
    return false;
  }
  return Save(game, file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_screenshots <game folder> <output folder>\n");
    return 2;
  }
  const std::filesystem::path out = argv[2];
  std::filesystem::create_directories(out);
  GameHarness game(false);
  game.form->GameFolder = std::filesystem::path(argv[1]).string() + "/";
  if (!game.Start()) return 1;
  bool saved = MenuShot(game, out / "menu.png") && RaceShot(game, out / "race.png");
  for (const std::string& error : game.fakes.messages->errors)
    std::fprintf(stderr, "make_screenshots: the game reported: %s\n", error.c_str());
  return saved && game.fakes.messages->errors.empty() ? 0 : 1;
}
