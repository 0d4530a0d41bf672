#pragma once
// The wave-list file (Data/Sound.dxw): UTF-8 text, '#' comment lines, one item per
// line with TAB-separated fields
//   name, wav path relative to the file's folder, looped (0/1), most playing at once
//   (0 = no limit), frequency in Hz (0 = as recorded), pan (-100 left .. 100 right),
//   volume (0..100).
#include <string>
#include <vector>

struct WaveItemSettings {
  std::string name;
  std::string file;  // as written in the list, relative to the list's folder
  bool looped = false;
  int mostPlaying = 0;
  int frequency = 0;
  int pan = 0;
  int volume = 100;
};

// Parses the text of a wave list; source names the file in error messages.
// Throws GameError naming the line of the first fault.
std::vector<WaveItemSettings> ParseWaveList(const std::string& text, const std::string& source);

// Reads and parses the file. Throws GameError when it is missing, unreadable or broken.
std::vector<WaveItemSettings> ReadWaveListFile(const std::string& path);
