#pragma once
// The game's command line: a few options for players who run things their own way.
// Parsing only fills TCommandLine; main decides what to do with it.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

struct TCommandLine {
  // --result-server URL: the base address of the result server (submission and online
  // table), checked later by ChooseResultServer.
  std::optional<std::string> ResultServer;
  bool ShowHelp = false;  // --help or -h
  // False when an argument was not understood; the reason has been written out.
  bool Valid = true;
};

// Reads the arguments after the program name. Problems are written to `errors`.
TCommandLine ParseCommandLine(const std::vector<std::string>& args, std::ostream& errors);

// The text printed for --help.
std::string CommandLineHelp();
