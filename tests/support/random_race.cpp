/*
 * Plays one race with random input driven by a seed and returns what it observed. Sample records
 * score, distance, level, lives and a count of sprites for each dynamic type. PlayRandomRace sets
 * the game's race seed and seeds its own input generator from the same seed. It then loops while
 * the race screen shows: random held keys, key presses, pointer moves, pauses, escape and close
 * requests, then a short time step. After each recorded step it takes a sample, and at the end it
 * collects the replay, the final state and the bytes of the saved replay file.
 */
#include "tests/support/random_race.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <typeinfo>

#include "screens/pointer_areas.h"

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

namespace {

void Answer(GameHarness& game, const pointer_areas::TArea& area) {
  // The pointer moves to the centre of the area before clicking there.
  game.PointerMove((area.Left + area.Right) / 2, (area.Top + area.Bottom) / 2);
  game.Click((area.Left + area.Right) / 2, (area.Top + area.Bottom) / 2);
}

}  // namespace

TLiveRace PlayRandomRace(GameHarness& game, uint32_t seed, uint8_t clan, uint32_t maxSteps) {
  TMainForm& form = *game.form;
  // Race seeds come from nextSeed, so the race is seeded with seed itself.
  game.fakes.random->nextSeed = seed;
  // The input generator is derived from seed as well, so the same seed replays the same input.
  std::mt19937 rng(seed * 7919u + 13u);
  // chance(n) is true for about one draw in n.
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
    // A sample is taken only when the recorder's step count went up.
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
      // Right is held only when Left is not.
      held.Right = !held.Left && chance(2);
      held.Buttons[1] = chance(12);
      held.Buttons[4] = chance(5);  // a gamepad button the race does not use
    }
    if (chance(40)) game.Key(vk::Control, ssCtrl);
    if (chance(50)) form.KeyUp(vk::Letter('X'));
    if (chance(30)) game.PointerMove(static_cast<int>(rng() % 800), static_cast<int>(rng() % 600));
    // pausedFor counts loop passes until the unpausing P, with -1 meaning no pause by this loop;
    // the countdown starts only if the P press really paused the race.
    if (pausedFor < 0 && chance(500)) {
      game.Key(vk::Letter('P'));
      if (form.RaceState.Paused) pausedFor = 30 + static_cast<int>(rng() % 100);
    } else if (pausedFor == 0) {
      game.Key(vk::Letter('P'));
      pausedFor = -1;
    } else if (pausedFor > 0) {
      --pausedFor;
    }
    // Escape is tried only when the level timer is off, the race is not paused and no exit
    // question is open.
    bool canEscape = !form.Timer_Level.Enabled() && !form.RaceState.Paused && !form.GameMainExit;
    // Once the step count reaches maxSteps, escape is forced and answered yes, which ends the
    // race; earlier random escapes are answered no.
    if (canEscape && (chance(700) || (form.Recorder.Step() >= maxSteps && !quitting))) {
      quitting = form.Recorder.Step() >= maxSteps;
      game.Key(vk::Escape);
      // One escape in three waits up to 199 short steps before its answer.
      for (int wait = chance(3) ? static_cast<int>(rng() % 200) : 0; wait > 0; --wait)
        advance(false);
      if (form.Screen == ScreenRace && form.GameMainExit)
        Answer(game, quitting ? pointer_areas::kYes : pointer_areas::kNo);
      if (form.Screen != ScreenRace) break;
    }
    if (chance(200)) form.CloseRequested();  // the window's close button: the confirmation
    // Any open exit question, including one raised by the close request, is answered no.
    if (form.GameMainExit && form.Screen == ScreenRace) Answer(game, pointer_areas::kNo);

    // About one step in 25 is a late frame.
    advance(chance(25));
  }
  EXPECT_FALSE(form.Recorder.Recording());
  EXPECT_TRUE(form.LastReplay.has_value());
  if (form.LastReplay) live.Replay = *form.LastReplay;
  live.End = {form.Score, form.RaceState.Distance, form.Level, form.RaceState.Lives,
              live.Replay.LastStep};
  // Reads the replay file saved in the harness folder; a missing file gives an empty string.
  std::ifstream in(game.folder / "last-race.afr-replay", std::ios::binary);
  live.File.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return live;
}
