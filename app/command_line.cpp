/*
 * Turns the words after the program name into a TCommandLine, one argument at a time. A bad
 * argument writes its reason to `errors` and clears Valid, but parsing goes on so that every
 * problem is reported. Checks that depend on several options run after the loop. The other
 * functions build the program's name, help text and version text for main to print.
 */
#include "app/command_line.h"

#include <ostream>

#include "race/race_recording.h"

namespace {

// Takes the value of an option given as "--name VALUE" or "--name=VALUE". Returns false,
// after saying so, when the value is missing.
bool TakeValue(const std::vector<std::string>& args, size_t& i, const std::string& name,
               std::string& value, std::ostream& errors, const std::string& program) {
  const std::string& arg = args[i];
  // The "--name=VALUE" form. For example, "--replay=a.afr-replay" with name "--replay" gives
  // "a.afr-replay", and "--replay=" gives an empty value.
  if (arg.size() > name.size() && arg.compare(0, name.size() + 1, name + "=") == 0) {
    value = arg.substr(name.size() + 1);
    return true;
  }
  if (i + 1 >= args.size()) {
    errors << program << ": " << name << " needs a value\n";
    return false;
  }
  // Moves `i` past the value so the caller's loop does not read it again. "--replay -h" therefore
  // takes "-h" as the file name.
  value = args[++i];
  return true;
}

// Matches only the exact name or the name followed by "=". "--replay-x" does not match "--replay"
// and ends up as an unknown argument.
bool Names(const std::string& arg, const std::string& name) {
  return arg == name || arg.compare(0, name.size() + 1, name + "=") == 0;
}

}  // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& args, std::ostream& errors,
                              const std::string& program) {
  TCommandLine line;
  bool optionsOver = false;  // after "--" every argument is a file
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Only the first "--" ends the options; any later "--" counts as a file.
    if (!optionsOver && arg == "--") {
      optionsOver = true;
    } else if (optionsOver || arg.size() < 2 || arg[0] != '-') {
      // A file given alone is a replay to watch, as the desktop hands over a double-clicked one.
      if (line.Replay) {
        errors << program << ": only one replay at a time (\"" << arg << "\" is one too many)\n";
        line.Valid = false;
      } else {
        line.Replay = arg;
      }
    } else if (arg == "--help" || arg == "-h") {
      // These only set flags. main prints the help even when Valid is false, but then exits with
      // status 2.
      line.ShowHelp = true;
    } else if (arg == "--version") {
      line.ShowVersion = true;
    } else if (Names(arg, "--result-server")) {
      std::string value;
      if (TakeValue(args, i, "--result-server", value, errors, program))
        line.ResultServer = value;
      else
        line.Valid = false;
    } else if (Names(arg, "--replay")) {
      std::string value;
      if (!TakeValue(args, i, "--replay", value, errors, program)) {
        line.Valid = false;
      } else if (line.Replay) {
        errors << program << ": only one replay at a time (\"" << value << "\" is one too many)\n";
        line.Valid = false;
      } else {
        line.Replay = value;
      }
    } else if (arg == "--verify") {
      line.Verify = true;
    } else {
      errors << program << ": unknown argument \"" << arg << "\" (see --help)\n";
      line.Valid = false;
    }
  }
  // This check runs after the loop, so "--verify" may come before or after the replay file.
  if (line.Verify && !line.Replay) {
    errors << program << ": --verify needs --replay FILE\n";
    line.Valid = false;
  }
  return line;
}

std::string ProgramName(const char* argv0) {
  std::string name = argv0 ? argv0 : "";
  // Keeps only the last path part, so "/usr/games/afr" becomes "afr". A null argv0, or a path
  // ending in '/', leaves an empty name and uses the default.
  if (size_t slash = name.rfind('/'); slash != std::string::npos) name.erase(0, slash + 1);
  return name.empty() ? "asphalt-feud-riders" : name;
}

std::string CommandLineHelp(const std::string& program) {
  const std::string indent = "       ";
  // The indent is seven spaces, the same width as "Usage: ", so the second and third forms line up
  // under the first.
  const std::string usage = "Usage: " + program + " [--result-server URL]\n" + indent + program +
                            " [--replay] FILE [--verify]\n" + indent + program +
                            " --help | --version\n";
  return usage +
         "\n"
         "Asphalt Feud Riders: arcade racing and car combat between two town gangs.\n"
         "\n"
         "Options:\n"
         "  --result-server URL  base address of the result server that receives results\n"
         "                       and shows the online table, such as http://127.0.0.1:8080\n"
         "                       (overrides the environment variable AFR_RESULT_SERVER)\n"
         "  --replay FILE, FILE  play the race recorded in FILE (an .afr-replay) in the\n"
         "                       window; Escape ends it\n"
         "  --verify             with a replay: play it headless as fast as possible and\n"
         "                       print its score, distance, level and lives as JSON; exit\n"
         "                       status 2 for a damaged or foreign replay\n"
         "  -h, --help           show this text and exit\n"
         "  --version            show the game's name and version and exit\n"
         "  --                   what follows is a file, even if it starts with \"-\"\n";
}

std::string VersionText() {
  return std::string("Asphalt Feud Riders ") + kGameVersion + "\n";
}
