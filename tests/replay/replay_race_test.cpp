// Races driven by random inputs through the headless harness, recorded, written, and played
// again: the replayed race must be the live one at every sampled step, and the game's
// `--verify` must report the live outcome, the same every time.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <typeinfo>

#include "app/replay_player.h"
#include "platform/game_platform.h"
#include "screens/pointer_areas.h"
#include "tests/replay/run_game.h"
#include "tests/support/game_harness.h"
#include "tests/support/random_race.h"

namespace {

struct TRaceCase {
  uint32_t Seed;
  uint32_t MaxSteps;
};

class ReplayedRace : public ::testing::TestWithParam<TRaceCase> {};

TEST_P(ReplayedRace, MatchesTheLiveRaceAtTenStepsAndVerifiesTheSameTwice) {
  const uint32_t seed = GetParam().Seed;
  TLiveRace live;
  {
    GameHarness game;
    live = PlayRandomRace(game, seed, static_cast<uint8_t>(1 + seed % 2), GetParam().MaxSteps);
    EXPECT_TRUE(game.fakes.messages->errors.empty());
  }
  ASSERT_FALSE(live.File.empty()) << "last-race.afr-replay was written";
  ASSERT_EQ(live.Samples.size(), live.Replay.LastStep);
  ASSERT_GT(live.Replay.LastStep, 100u);
  std::map<TReplayEvent, int> kinds;
  for (const TReplayRecord& r : live.Replay.Records) ++kinds[r.Event];
  for (TReplayEvent e : {TReplayEvent::Tick, TReplayEvent::Timer, TReplayEvent::KeyDown,
                         TReplayEvent::KeyUp, TReplayEvent::Input, TReplayEvent::PointerMove,
                         TReplayEvent::PointerDown, TReplayEvent::Close})
    EXPECT_GT(kinds[e], 0) << "records of kind " << static_cast<int>(e);
  std::printf("seed %u: %s, %zu bytes\n", seed, OutcomeJson(live.End).c_str(), live.File.size());

  TReplayRead read = ParseReplay(live.File, kGameVersion);
  ASSERT_TRUE(read.Ok) << read.Error;
  EXPECT_EQ(read.Replay, live.Replay) << "the file holds the race as recorded";
  EXPECT_EQ(read.Replay.Seed, seed);

  // Ten steps spread over the race, the last one among them.
  std::map<uint32_t, bool> sampled;
  for (uint32_t k = 1; k <= 10; ++k) sampled[live.Replay.LastStep * k / 10] = false;
  {
    auto clock = std::make_unique<TReplayClock>();
    auto input = std::make_unique<TReplayInput>(read.Replay);
    TReplayClock& c = *clock;
    TReplayInput& i = *input;
    TPlatformSet platform = MakeReplayPlatform("replay", false, std::move(clock), std::move(input));
    TMainForm form(platform);
    form.SaveReplays = false;
    form.RaceDrawing = false;  // unseen, as --verify runs it
    form.SettingsPath.clear();
    ASSERT_TRUE(form.Start());
    TReplayDriver driver(form, c, i, read.Replay);
    driver.AfterTick = [&](uint32_t step) {
      auto at = sampled.find(step);
      if (at == sampled.end()) return;
      at->second = true;
      EXPECT_EQ(Sample(form), live.Samples[step - 1]) << "step " << step;
    };
    driver.Start();
    ASSERT_TRUE(driver.PlayAll()) << driver.Error();
    for (const auto& [step, seen] : sampled) EXPECT_TRUE(seen) << "step " << step;
    TRaceOutcome o = driver.Outcome();
    EXPECT_EQ(o.Score, live.End.Score);
    EXPECT_EQ(o.Distance, live.End.Distance);
    EXPECT_EQ(o.Level, live.End.Level);
    EXPECT_EQ(o.Lives, live.End.Lives);
  }

  // The game itself, twice.
  TempFolder folder;
  auto path = (folder.path() / "race.afr-replay").string();
  std::ofstream(path, std::ios::binary) << live.File;
  TGameRun first = RunGame({"--replay", path, "--verify"});
  TGameRun second = RunGame({"--replay", path, "--verify"});
  ASSERT_EQ(first.Status, 0) << first.Err;
  EXPECT_EQ(first.Out, OutcomeJson(live.End) + "\n");
  EXPECT_EQ(second.Status, 0) << second.Err;
  EXPECT_EQ(second.Out, first.Out);
}

// Short races quit through the confirmation, and a long one that runs through levels and
// lost cars until its end.
INSTANTIATE_TEST_SUITE_P(Seeds, ReplayedRace,
                         ::testing::Values(TRaceCase{11, 2500}, TRaceCase{2024, 2500},
                                           TRaceCase{77777, 3000}, TRaceCase{3141592, 40000}));

}  // namespace
