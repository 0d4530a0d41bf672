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

namespace {

struct TSample {
  int32_t Score, Distance, Level, Lives;
  std::map<std::string, int> Kinds;  // sprites of each class, dead ones still in the engine too
  bool operator==(const TSample&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TSample& s) {
  out << "score " << s.Score << " distance " << s.Distance << " level " << s.Level << " lives "
      << s.Lives << " sprites";
  for (const auto& [kind, n] : s.Kinds) out << " " << kind << "=" << n;
  return out;
}

TSample Sample(const TMainForm& form) {
  TSample s{form.Score, form.RaceState.Distance, form.Level, form.RaceState.Lives, {}};
  for (int i = 0; i < form.SpriteEngine.Count(); ++i)
    ++s.Kinds[typeid(*form.SpriteEngine.Items(i)).name()];
  return s;
}

struct TLiveRace {
  TReplay Replay;
  std::vector<TSample> Samples;  // after every step, from step 1
  std::string File;              // the written last-race replay
  TRaceOutcome End;
};

void Answer(GameHarness& game, const pointer_areas::TArea& area) {
  game.PointerMove((area.Left + area.Right) / 2, (area.Top + area.Bottom) / 2);
  game.Click((area.Left + area.Right) / 2, (area.Top + area.Bottom) / 2);
}

// A player who presses at random: throttle, steering, handbrake, fire, pause, the exit
// confirmation answered No, the pointer moved about, frames late now and then. After
// `maxSteps` frames the race is quit through the confirmation's Yes, unless it ended first.
TLiveRace PlayRandomRace(GameHarness& game, uint32_t seed, uint8_t clan, uint32_t maxSteps) {
  TMainForm& form = *game.form;
  game.fakes.random->nextSeed = seed;
  std::mt19937 rng(seed * 7919u + 13u);
  auto chance = [&](int in) { return static_cast<int>(rng() % in) == 0; };
  TInputStates& held = game.fakes.input->held;
  TLiveRace live;

  // Time moves in pieces shorter than a frame apart, so each brings at most one frame;
  // the race is sampled after every frame.
  auto advance = [&](bool late) {
    uint32_t before = form.Recorder.Step();
    if (late)
      game.FrameAfter(17 + static_cast<uint32_t>(rng() % 60));  // a late frame, lag above 1
    else
      game.Advance(1 + static_cast<uint32_t>(rng() % 16));
    if (form.Recorder.Step() > before) live.Samples.push_back(Sample(form));
  };

  form.RaceState.Clan = clan;
  form.SetScreen(ScreenRace);
  int pausedFor = -1;
  bool quitting = false;
  while (form.Screen == ScreenRace) {
    if (chance(6)) {
      held.Up = !chance(4);
      held.Down = chance(8);
      held.Left = chance(3);
      held.Right = !held.Left && chance(2);
      held.Buttons[1] = chance(12);
      held.Buttons[4] = chance(5);  // a gamepad button the race does not use
    }
    if (chance(40)) game.Key(vk::Control, ssCtrl);
    if (chance(50)) form.KeyUp(vk::Letter('X'), 0);
    if (chance(30)) game.PointerMove(static_cast<int>(rng() % 800), static_cast<int>(rng() % 600));
    if (pausedFor < 0 && chance(500)) {
      game.Key(vk::Letter('P'));
      if (form.RaceState.Paused) pausedFor = 30 + static_cast<int>(rng() % 100);
    } else if (pausedFor == 0) {
      game.Key(vk::Letter('P'));
      pausedFor = -1;
    } else if (pausedFor > 0) {
      --pausedFor;
    }
    bool canEscape = !form.Timer_Level.Enabled() && !form.RaceState.Paused && !form.GameMainExit;
    if (canEscape && (chance(700) || (form.Recorder.Step() >= maxSteps && !quitting))) {
      quitting = form.Recorder.Step() >= maxSteps;
      game.Key(vk::Escape);
      for (int wait = chance(3) ? static_cast<int>(rng() % 200) : 0; wait > 0; --wait)
        advance(false);
      if (form.Screen == ScreenRace && form.GameMainExit)
        Answer(game, quitting ? pointer_areas::kYes : pointer_areas::kNo);
      if (form.Screen != ScreenRace) break;
    }
    if (chance(200)) form.CloseRequested();  // the window's close button: the confirmation
    if (form.GameMainExit && form.Screen == ScreenRace) Answer(game, pointer_areas::kNo);

    advance(chance(25));
  }
  EXPECT_FALSE(form.Recorder.Recording());
  EXPECT_TRUE(form.LastReplay.has_value());
  if (form.LastReplay) live.Replay = *form.LastReplay;
  live.End = {form.Score, form.RaceState.Distance, form.Level, form.RaceState.Lives,
              live.Replay.LastStep};
  std::ifstream in(game.folder / "last-race.afr-replay", std::ios::binary);
  live.File.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return live;
}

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
