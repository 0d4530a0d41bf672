// Long races: a pause costs the replay nothing, recorder and reader share one limit far
// beyond any race, and a race that still passes it keeps a replay the reader takes,
// marked as cut.
#include <gtest/gtest.h>

#include "app/replay_player.h"
#include "platform/keys.h"
#include "tests/support/game_harness.h"

namespace {

// Every frame of the race is drawn, paused or not, which costs the harness about half a
// millisecond a frame recorded and played again: the whole path runs on a pause of ten
// thousand steps; the two million steps go through the recorder and the reader.
const uint32_t kPausedSteps = 10000;

TEST(LongRecording, ARaceWithALongPauseReplaysToTheSameOutcome) {
  std::string bytes;
  TReplayResult recorded;
  {
    GameHarness game;
    TMainForm& form = *game.form;
    form.RaceState.Clan = 1;
    form.SetScreen(ScreenRace);
    game.fakes.input->held.Up = true;
    game.Frames(400);  // past the level banner, driving
    game.Key(vk::Letter('P'));
    ASSERT_TRUE(form.RaceState.Paused);
    // Paused, one frame each 16 ms.
    while (form.Recorder.Step() < kPausedSteps) game.FrameAfter(16);
    game.Key(vk::Letter('P'));
    ASSERT_FALSE(form.RaceState.Paused);
    game.Frames(300);
    game.Key(vk::Escape);
    game.PointerMove(300, 360);
    game.Click(300, 360);  // Yes
    ASSERT_NE(form.Screen, ScreenRace);
    ASSERT_TRUE(form.LastReplay);
    EXPECT_GT(form.LastReplay->LastStep, kPausedSteps);
    EXPECT_FALSE(form.LastReplay->Cut);
    recorded = form.LastReplay->Result;
    bytes = FormatReplay(*form.LastReplay);
  }
  // The pause is one run of frames: the whole race fits in a few kilobytes.
  EXPECT_LT(bytes.size(), 4u * 1024);
  const TReplayRead read = ParseReplay(bytes, kGameVersion);
  ASSERT_TRUE(read.Ok) << read.Error;
  TRaceOutcome outcome;
  std::string error;
  ASSERT_TRUE(VerifyReplayBytes(bytes, outcome, error)) << error;
  EXPECT_EQ(outcome.Score, recorded.Score);
  EXPECT_EQ(outcome.Distance, recorded.Distance);
  EXPECT_EQ(outcome.Lives, recorded.Lives);
  EXPECT_EQ(outcome.Steps, read.Replay.LastStep);
}

// Two million steps, nearly all of them a pause between a start and an end of busy
// driving, recorded and read back whole.
TEST(LongRecording, TwoMillionStepsMostlyPausedAreRecordedAndReadWhole) {
  TRaceRecorder recorder;
  recorder.Begin(9, 1, 0, 0, 0);
  TInputStates held;
  uint32_t now = 0;
  for (uint32_t step = 1; step <= 2'000'000; ++step) {
    now += 16;
    recorder.Tick(now, 1);
    const bool busy = step < 3000 || step > 1'997'000;
    if (busy && step % 5 == 0) held.Left = !held.Left;
    if (step == 3000) recorder.Key(true, now, vk::Letter('P'), 0);
    if (step == 1'997'000) recorder.Key(true, now, vk::Letter('P'), 0);
    recorder.InputRead(held);
  }
  const TReplay replay = recorder.End({4321, 12000, 2, 1});
  EXPECT_EQ(replay.LastStep, 2'000'000u);
  EXPECT_FALSE(replay.Cut);
  const std::string bytes = FormatReplay(replay);
  EXPECT_LT(bytes.size(), 64u * 1024) << "the pause takes a few bytes";
  const TReplayRead read = ParseReplay(bytes, kGameVersion);
  ASSERT_TRUE(read.Ok) << read.Error;
  EXPECT_EQ(read.Replay, replay);
}

// Past the record limits (here the bytes a file may take, reached with key presses) the
// recording stops at the last whole step; the race's replay is whole and marked as cut.
TEST(LongRecording, ARecordingPastTheLimitsEndsCleanlyMarkedAsCut) {
  TRaceRecorder recorder;
  recorder.Begin(5, 2, 1000, 10, 20);
  uint32_t now = 1000;
  size_t presses = 0;
  while (!recorder.Cut() && presses < 4'000'000) {
    now += 16;
    recorder.Tick(now, 1);
    for (int i = 0; i < 3; ++i, ++presses) recorder.Key(i % 2 == 0, now, 0x41, 0);
  }
  ASSERT_TRUE(recorder.Cut());
  const uint32_t stepsAtTheCut = recorder.Step();
  for (int more = 0; more < 1000; ++more) recorder.Tick(now += 16, 1);  // the race goes on
  const TReplay replay = recorder.End({900, 80, 2, 1});
  EXPECT_TRUE(replay.Cut);
  EXPECT_EQ(replay.LastStep + 1, stepsAtTheCut) << "the step the cut fell in is left out";
  const std::string bytes = FormatReplay(replay);
  EXPECT_LE(bytes.size(), kMaxReplayBytes);
  const TReplayRead read = ParseReplay(bytes, kGameVersion);
  ASSERT_TRUE(read.Ok) << read.Error;
  EXPECT_TRUE(read.Replay.Cut);
  EXPECT_EQ(read.Replay.Records, replay.Records);
  // The last step holds its frame and all three presses.
  ASSERT_GE(read.Replay.Records.size(), 4u);
  EXPECT_EQ(read.Replay.Records.back().Event, TReplayEvent::KeyDown);
  EXPECT_EQ(read.Replay.Records[read.Replay.Records.size() - 4].Event, TReplayEvent::Tick);
}

}  // namespace
