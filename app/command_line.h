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
  // --replay FILE, or FILE alone (as the desktop opens a replay file with the game): play
  // a replay in the window; with --verify, check it headless instead and print its outcome.
  std::optional<std::string> Replay;
  bool Verify = false;
  bool ShowHelp = false;     // --help or -h
  bool ShowVersion = false;  // --version
  // False when an argument was not understood; the reason has been written out.
  bool Valid = true;
};

// Reads the arguments after the program name. Problems are written to `errors`, each
// after the name the program was called by.
TCommandLine ParseCommandLine(const std::vector<std::string>& args, std::ostream& errors,
                              const std::string& program = "AsphaltFeudRiders");

// The name the program was called by (the file name of argv[0]), for its messages.
std::string ProgramName(const char* argv0);

// The text printed for --help, naming the program as it was called.
std::string CommandLineHelp(const std::string& program = "AsphaltFeudRiders");

// The text printed for --version: the game's name and version.
std::string VersionText();
