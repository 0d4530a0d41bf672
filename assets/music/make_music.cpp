// Build-time tool: writes one of the game's music modules.
//   make_music <Menu|Main|GameOver> <output.xm>

#include <cstdio>
#include <exception>
#include <string_view>

#include "assets/music/scores/scores.h"
#include "assets/music/xm_writer.h"

int main(int argc, char** argv) {
  // Exit status 2 marks bad arguments, either a wrong count or an unknown song name.
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_music <Menu|Main|GameOver> <output.xm>\n");
    return 2;
  }
  const std::string_view song = argv[1];
  try {
    xm::Module module;
    if (song == "Menu")
      module = music::MenuModule();
    else if (song == "Main")
      module = music::MainModule();
    else if (song == "GameOver")
      module = music::GameOverModule();
    else {
      std::fprintf(stderr, "make_music: unknown song '%s'\n", argv[1]);
      return 2;
    }
    // Reached only with a chosen module; any std::exception thrown while composing or writing is
    // reported with the song name and gives exit status 1.
    xm::WriteFile(module, argv[2]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_music: %s: %s\n", argv[1], error.what());
    return 1;
  }
  return 0;
}
