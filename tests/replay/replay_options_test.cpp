// The command line's replay options.
#include <gtest/gtest.h>

#include <sstream>

#include "app/command_line.h"

namespace {

// One command line and what parsing it must give: whether it is valid, the replay file it names
// (std::nullopt when none) and whether --verify was set; a refused line may still carry the file
// and flag it read.
struct TCase {
  std::vector<std::string> args;
  bool valid;
  std::optional<std::string> replay;
  bool verify;
};

TEST(ReplayOptions, ReplayAndVerifyAreReadAndVerifyAloneIsRefused) {
  const TCase cases[] = {
      {{"--replay", "a.afr-replay"}, true, "a.afr-replay", false},
      {{"--replay", "a.afr-replay", "--verify"}, true, "a.afr-replay", true},
      {{"--verify", "--replay=b.afr-replay"}, true, "b.afr-replay", true},
      {{"--verify"}, false, std::nullopt, true},
      {{"--replay"}, false, std::nullopt, false},
      {{}, true, std::nullopt, false},
      // A file alone, as the desktop opens a double-clicked replay with the game.
      {{"/home/p/race 7.afr-replay"}, true, "/home/p/race 7.afr-replay", false},
      {{"c.afr-replay", "--verify"}, true, "c.afr-replay", true},
      {{"--", "-odd.afr-replay"}, true, "-odd.afr-replay", false},
      {{"--replay", "a.afr-replay", "b.afr-replay"}, false, "a.afr-replay", false},
      {{"a.afr-replay", "--replay=b.afr-replay"}, false, "a.afr-replay", false},
  };
  for (const TCase& c : cases) {
    std::ostringstream errors;
    TCommandLine line = ParseCommandLine(c.args, errors);
    std::string shown;
    // The arguments joined by spaces, shown with each failure so the failing case can be told
    // apart.
    for (const auto& a : c.args) shown += a + " ";
    EXPECT_EQ(line.Valid, c.valid) << shown;
    // A line is valid exactly when parsing wrote no error, so every refusal explains itself and no
    // accepted line warns.
    EXPECT_EQ(line.Valid, errors.str().empty()) << shown << errors.str();
    EXPECT_EQ(line.Replay, c.replay) << shown;
    EXPECT_EQ(line.Verify, c.verify) << shown;
  }
  // The help text must name both options.
  EXPECT_NE(CommandLineHelp().find("--replay FILE"), std::string::npos);
  EXPECT_NE(CommandLineHelp().find("--verify"), std::string::npos);
}

}  // namespace
