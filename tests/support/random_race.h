#pragma once
// A race played by a player who presses at random, through the headless harness: what the
// replay tests record and play again, and what the replay benchmark verifies.
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/replay_player.h"
#include "tests/support/game_harness.h"

// The race as a test compares it after a frame.
struct TSample {
  int32_t Score, Distance, Level, Lives;
  std::map<std::string, int> Kinds;  // sprites of each class, dead ones still in the engine too
  bool operator==(const TSample&) const = default;
};
std::ostream& operator<<(std::ostream& out, const TSample& s);
TSample Sample(const TMainForm& form);

struct TLiveRace {
  TReplay Replay;
  std::vector<TSample> Samples;  // after every step, from step 1
  std::string File;              // the written last-race replay
  TRaceOutcome End;
};

// Throttle, steering, handbrake, fire, pause, the exit confirmation answered No, the window's
// close button, the pointer moved about, frames late now and then. After `maxSteps` frames
// the race is quit through the confirmation's Yes, unless it ended first.
TLiveRace PlayRandomRace(GameHarness& game, uint32_t seed, uint8_t clan, uint32_t maxSteps);
