// Build-time tool: synthesizes every sound of the game and writes the wave list.
//
//   make_sounds <Data folder>
//
// writes <Data folder>/Sound/<name>.wav (16-bit mono PCM) for every sound and the wave
// list <Data folder>/Sound.dxw: UTF-8 text, '#' comment lines, one item per line with
// TAB-separated fields
//   name, wav path relative to the Data folder, looped (0/1), most playing at once
//   (0 = no limit), frequency in Hz (0 = as recorded), pan (-100..100), volume (0..100).
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "recipes.h"
#include "wav_writer.h"

namespace {

std::string WaveListText() {
  std::ostringstream out;
  out << "# Wave list of Asphalt Feud Riders, written by the sound tool.\n"
      << "# name\twav file\tlooped\tmost playing at once\tfrequency\tpan\tvolume\n";
  for (const sfx::SoundRecipe& s : sfx::AllSounds()) {
    out << s.name << '\t' << "Sound/" << s.name << ".wav" << '\t' << (s.looped ? 1 : 0) << '\t'
        << s.mostPlaying << '\t' << s.frequency << '\t' << s.pan << '\t' << s.volume << '\n';
  }
  return out.str();
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << text;
    if (!file) throw std::runtime_error("cannot write " + temporary.string());
  }
  std::filesystem::rename(temporary, path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <Data folder>\n", argv[0]);
    return 2;
  }
  try {
    const std::filesystem::path data = argv[1];
    std::filesystem::create_directories(data / "Sound");
    for (const sfx::SoundRecipe& s : sfx::AllSounds()) {
      sfx::WriteWav16(data / "Sound" / (s.name + ".wav"), s.make());
    }
    WriteText(data / "Sound.dxw", WaveListText());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_sounds: %s\n", e.what());
    return 1;
  }
  return 0;
}
