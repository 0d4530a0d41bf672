#pragma once
// The command line's replay options: `--replay FILE` plays a replay in the window,
// `--replay FILE --verify` checks it headless and prints its outcome.
#include <optional>
#include <string>

struct TReplayOptions {
  std::string File;
  bool Verify = false;
};

// Nothing when the command line asks for no replay. A command line that asks for one
// wrongly gives nothing and sets `error`.
std::optional<TReplayOptions> ParseReplayOptions(int argc, const char* const* argv,
                                                 std::string& error);
