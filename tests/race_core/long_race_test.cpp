// Long races played with random keys through the real frame loop, several seeds, several
// simulated minutes each: the number of sprites alive stays under a stated bound, nothing
// raises an error, every sound asked for is one the wave list must hold, and the heap does
// not grow from one minute to the next.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>

#include "audio/game_sounds.h"
#include "platform/keys.h"
#include "tests/support/game_harness.h"

namespace {

// The most sprites the engine may hold in a race frame, dead ones awaiting the sweep
// included. A scene holds about a dozen; traffic, pickups, signs, a checkpoint with its
// barrier and strips, a volley and the explosions of a demolished checkpoint (nine) add a
// few dozen more. Anything piling up per frame (explosions of a standing scene, carets)
// passes it within seconds.
constexpr int kSpriteBound = 80;
// The heap in use may differ this much between the first minute and the end of a run: the
// sprites and traffic of the moment, and the display's cache of written lines (at most 512),
// which fills slowly as new scores are written. A picture set or sprites kept per frame
// are far more.
constexpr long kHeapMargin = 1 << 20;

constexpr int kFramesPerMinute = 60 * 1000 / 16;
constexpr int kMinutes = 3;

long HeapInUse() {
  return static_cast<long>(mallinfo2().uordblks);
}

// A player at the keys and the mouse, with a will of its own drawn from `seed`.
class RandomPlayer {
 public:
  RandomPlayer(GameHarness& game, uint32_t seed) : game_(game), dice_(seed) {}

  // What the player does before the next frame.
  void Act() {
    TMainForm& f = *game_.form;
    switch (f.Screen) {
      case ScreenRace:
        Drive();
        break;
      case ScreenMainMenu:
        game_.Key(vk::Return);
        break;
      case ScreenClanChoice:
        Click(Chance(0.5) ? 120 : 360, 300);
        break;
      case ScreenHighScores:
        game_.Key(vk::Escape);
        break;
      case ScreenGameOver:
        if (f.GameEnterName) {
          game_.Key(vk::Letter('A'));
          game_.Key(vk::Return);
        } else if (!f.Timer1.Enabled()) {
          game_.Key(vk::Escape);
        }
        break;
      default:
        game_.Key(vk::Escape);
        break;
    }
  }

 private:
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(dice_) < p; }
  void Click(int x, int y) {
    game_.PointerMove(x, y);
    game_.Click(x, y);
  }

  void Drive() {
    TMainForm& f = *game_.form;
    if (f.GameMainExit) {
      // Mostly No; now and then Yes, which ends the race.
      if (Chance(0.01)) Click(Chance(0.9) ? 480 : 300, 360);
      return;
    }
    if (Chance(0.05)) {
      TInputStates& s = game_.fakes.input->held;
      s.Down = Chance(0.04);  // stands with the car stopped, now and then
      s.Up = !s.Down && Chance(0.85);
      s.Left = Chance(0.3);
      s.Right = Chance(0.3);
      s.Buttons.reset();
      if (Chance(0.05)) s.Buttons.set(1);  // the handbrake
    }
    if (Chance(0.03)) game_.Key(vk::Control, ssCtrl);
    if (f.RaceState.Paused ? Chance(0.003) : Chance(0.002)) game_.Key(vk::Letter('P'));
    if (Chance(0.001)) game_.Key(vk::Escape);
    if (Chance(0.0003)) f.CloseRequested();  // the window's close button
  }

  GameHarness& game_;
  std::mt19937 dice_;
};

class LongRace : public ::testing::TestWithParam<uint32_t> {};

TEST_P(LongRace, StaysBoundedInSpritesAndMemory) {
  GameHarness game;
  game.fakes.random->Reseed(GetParam());
  RandomPlayer player(game, GetParam());
  TMainForm& f = *game.form;
  game.Key(vk::Escape);  // past the splash

  int mostSprites = 0, races = 0, highestLevel = 0, mostDistance = 0, checkpoints = 0;
  bool checkpointBefore = false;
  long heapAfterFirstMinute = -1, heapAtEnd = -1;
  const int frames = kMinutes * kFramesPerMinute;
  for (int frame = 0; frame < frames || heapAtEnd < 0; ++frame) {
    const uint8_t before = f.Screen;
    player.Act();
    game.Frames(1);
    if (f.Screen == ScreenRace && before != ScreenRace) ++races;
    if (f.Screen == ScreenRace) {
      mostSprites = std::max(mostSprites, f.SpriteEngine.Count());
      highestLevel = std::max(highestLevel, f.Level);
      mostDistance = std::max(mostDistance, f.RaceState.Distance);
      checkpoints += f.RaceState.CheckpointActive && !checkpointBefore;
      checkpointBefore = f.RaceState.CheckpointActive;
    }
    ASSERT_LE(f.SpriteEngine.Count(), kSpriteBound) << "frame " << frame;
    ASSERT_TRUE(game.fakes.messages->errors.empty()) << game.fakes.messages->errors[0];

    // Once a second: what was asked of the fakes is checked and forgotten, so that their
    // records do not count as the game's memory.
    if (frame % 60 == 0) {
      for (const std::string& name : game.fakes.waves->played)
        ASSERT_NE(std::find(kGameSounds.begin(), kGameSounds.end(), name), kGameSounds.end())
            << name;
      game.fakes.waves->played.clear();
      game.fakes.waves->stopped.clear();
      game.fakes.random->asked.clear();
      game.fakes.clock->slept.clear();
      game.fakes.browser->opened.clear();
    }
    // The heap is compared at like moments: a race frame, past the first minute and at the
    // end of the run.
    if (f.Screen == ScreenRace && !f.GameMainExit) {
      if (heapAfterFirstMinute < 0 && frame >= kFramesPerMinute) heapAfterFirstMinute = HeapInUse();
      if (heapAtEnd < 0 && frame >= frames) heapAtEnd = HeapInUse();
    }
    ASSERT_LT(frame, frames + 60 * kFramesPerMinute) << "the run never came back to a race";
  }
  std::printf(
      "seed %u: %d races, level %d, distance %d, %d checkpoints, at most %d sprites, heap %ld -> "
      "%ld bytes\n",
      GetParam(), races, highestLevel, mostDistance, checkpoints, mostSprites, heapAfterFirstMinute,
      heapAtEnd);
  EXPECT_GE(races, 1);
  ASSERT_GE(heapAfterFirstMinute, 0);
  EXPECT_LT(heapAtEnd - heapAfterFirstMinute, kHeapMargin);
}

INSTANTIATE_TEST_SUITE_P(Seeds, LongRace, ::testing::Values(1u, 2u, 3u));

}  // namespace
