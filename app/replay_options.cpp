/*
 * Scans the arguments after the program name for --replay FILE and --verify, passing over any
 * others.
 */
#include "app/replay_options.h"

std::optional<TReplayOptions> ParseReplayOptions(int argc, const char* const* argv,
                                                 std::string& error) {
  TReplayOptions options;
  bool replay = false, verify = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--replay") {
      // A --replay given twice, or last with no file after it, refuses the whole line.
      if (i + 1 >= argc || replay) {
        error = "--replay needs one replay file.";
        return std::nullopt;
      }
      replay = true;
      options.File = argv[++i];
    } else if (arg == "--verify") {
      verify = true;
    }
  }
  if (verify && !replay) {
    error = "--verify needs --replay FILE.";
    return std::nullopt;
  }
  if (!replay) return std::nullopt;
  options.Verify = verify;
  return options;
}
