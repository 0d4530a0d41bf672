// Watching replays inside the game: Tab on the game-over screen, the play marks of the
// high-score table, and the viewer's controls (pause, four times as fast, Escape), which
// never change the race that is played.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/replay_player.h"
#include "app/replay_watch.h"
#include "screens/pointer_areas.h"
#include "tests/support/game_harness.h"

namespace {

using namespace pointer_areas;

// A race of about five seconds driven straight up, then quit through the exit
// confirmation's Yes. The table's last entry is below any score, so the game-over screen
// follows and the score earns a place.
void Race(GameHarness& game) {
  TMainForm& form = *game.form;
  form.HighScores[HighScoreCount - 1].Score = -1;
  form.RaceState.Clan = 1;
  form.SetScreen(ScreenRace);
  game.fakes.input->held.Up = true;
  game.Frames(300);
  game.fakes.input->held.Up = false;
  game.Key(vk::Escape);
  game.PointerMove(300, 360);
  game.Click(300, 360);  // Yes
  ASSERT_EQ(form.Screen, ScreenGameOver);
}

// Frames until the viewer is left by itself, at most `limit`.
void FramesUntilLeft(GameHarness& game, int limit) {
  for (int i = 0; i < limit && game.form->Watching(); ++i) game.Frames(1);
}

// Pixels of the caption's colour where the caption is written.
int CaptionPixels(const TMainForm& form) {
  const std::vector<uint32_t> pixels = form.DXDraw.ReadPixels();
  int found = 0;
  for (int y = 92; y < 118; ++y)
    for (int x = 6; x < 120; ++x) {
      const uint32_t p = pixels[static_cast<size_t>(y) * Display::SurfaceWidth + x];
      found += (p >> 16 & 0xFF) > 0xE0 && (p >> 8 & 0xFF) > 0x40 && (p >> 8 & 0xFF) < 0x70 &&
               (p & 0xFF) > 0x28 && (p & 0xFF) < 0x50;
    }
  return found;
}

uint32_t Steps(const TMainForm& form) {
  return form.Watch()->Driver().StepsPlayed();
}

TEST(ReplayViewer, PausesHoldsTheStepsFastShowsFourAFrameAndTheOutcomeIsVerifys) {
  GameHarness game;
  Race(game);
  TMainForm& form = *game.form;
  const TReplay replay = *form.LastReplay;
  TRaceOutcome verified;
  std::string error;
  ASSERT_TRUE(VerifyReplayBytes(FormatReplay(replay), verified, error)) << error;

  game.Key(vk::Tab);
  ASSERT_TRUE(form.Watching());
  EXPECT_EQ(MainForm, &form.Watch()->Race()) << "the race's sprites reach the guest";
  game.Frames(30);
  EXPECT_GT(CaptionPixels(form), 50) << "the REPLAY caption lies over the race";
  const uint32_t before = Steps(form);
  EXPECT_GE(before, 28u);
  EXPECT_LE(before, 31u);

  game.Key(vk::Letter('P'));
  game.Advance(2000);
  EXPECT_EQ(Steps(form), before) << "paused for two seconds";
  game.Key(vk::Letter('P'));

  game.Frames(3);
  game.Key(vk::Letter('F'));
  for (int frame = 0; frame < 20; ++frame) {
    const uint32_t at = Steps(form);
    game.Frames(1);
    EXPECT_EQ(Steps(form) - at, 4u) << "frame " << frame << " with F held";
  }
  game.KeyRelease(vk::Letter('F'));
  const uint32_t normal = Steps(form);
  game.Frames(10);
  EXPECT_LE(Steps(form) - normal, 11u);

  // To the end, with more pauses and fast stretches on the way.
  for (int i = 0; i < 4000 && !form.Watch()->Driver().Done(); ++i) {
    if (i % 97 == 0) game.Key(vk::Letter('P'));
    if (i % 97 == 20) game.Key(vk::Letter('P'));
    if (i % 50 == 0) game.Key(vk::Letter('F'));
    if (i % 50 == 30) game.KeyRelease(vk::Letter('F'));
    game.Frames(1);
  }
  ASSERT_TRUE(form.Watch()->Driver().Done());
  EXPECT_TRUE(form.Watch()->Whole()) << form.Watch()->Driver().Error();
  const TRaceOutcome watched = form.Watch()->Driver().Outcome();
  EXPECT_EQ(OutcomeJson(watched), OutcomeJson(verified));
  EXPECT_EQ(watched.Score, form.Score);

  FramesUntilLeft(game, 400);
  EXPECT_FALSE(form.Watching()) << "the last picture stays a moment, then the viewer goes";
  EXPECT_EQ(MainForm, &form);
  EXPECT_EQ(form.Screen, ScreenGameOver);
  game.Frames(1);
  EXPECT_EQ(CaptionPixels(form), 0) << "the game-over screen is drawn again, without it";
  EXPECT_TRUE(game.fakes.messages->errors.empty());
}

TEST(ReplayViewer, TabOnTheGameOverScreenKeepsTheNameEntryAsItWas) {
  GameHarness game;
  Race(game);
  TMainForm& form = *game.form;
  game.Advance(5100);  // the game-over picture's time, then the name entry
  ASSERT_TRUE(form.GameEnterName);
  game.Key(vk::Letter('A'));
  game.Key(vk::Letter('B'));
  ASSERT_EQ(form.Edit2.Text, "AB");

  const size_t loadsBefore = game.fakes.music->loaded.size();
  game.Key(vk::Tab);
  ASSERT_TRUE(form.Watching());
  EXPECT_EQ(form.Edit2.Text, "AB") << "Tab types nothing";
  game.Frames(60);
  EXPECT_GT(Steps(form), 50u);
  game.Key(vk::Letter('Q'));  // the viewer's, not the name's
  game.Key(vk::Escape);
  ASSERT_FALSE(form.Watching()) << "Escape leaves at once";

  EXPECT_EQ(form.Screen, ScreenGameOver);
  EXPECT_TRUE(form.GameEnterName);
  EXPECT_EQ(form.Edit2.Text, "AB");
  ASSERT_GT(game.fakes.music->loaded.size(), loadsBefore);
  EXPECT_NE(game.fakes.music->loaded.back().find("GameOver.xm"), std::string::npos);
  game.Key(vk::Letter('C'));
  game.Frames(1);
  game.Key(vk::Return);
  EXPECT_EQ(form.Screen, ScreenHighScores);
  EXPECT_EQ(form.HighScores[HighScoreCount - 1].Name, "ABC");
}

TEST(ReplayViewer, TabWithoutANewHighScoreReturnsToTheScreenThatStillLeadsToTheMenu) {
  GameHarness game;
  Race(game);
  TMainForm& form = *game.form;
  // The table moved on meanwhile: the score earns no place.
  for (THighScore& entry : form.HighScores) entry.Score = 1000000;
  game.Advance(5100);
  ASSERT_FALSE(form.GameEnterName);
  ASSERT_FALSE(form.Timer1.Enabled());

  game.Key(vk::Tab);
  ASSERT_TRUE(form.Watching());
  game.Frames(20);
  EXPECT_GT(Steps(form), 15u);
  game.Key(vk::Escape);
  game.Frames(1);
  ASSERT_FALSE(form.Watching());
  EXPECT_EQ(form.Screen, ScreenGameOver);
  game.Key(vk::Return);
  EXPECT_EQ(form.Screen, ScreenMainMenu);
}

TEST(ReplayViewer, TheGameOverPicturesTimeWaitsWhileTheRaceIsWatched) {
  GameHarness game;
  Race(game);
  TMainForm& form = *game.form;
  game.Advance(1000);
  game.Key(vk::Tab);
  game.Advance(4500);
  EXPECT_TRUE(form.Watching());
  EXPECT_FALSE(form.GameEnterName) << "the screen's timer is held";
  game.Key(vk::Escape);
  game.Frames(1);
  game.Advance(3800);
  EXPECT_FALSE(form.GameEnterName);
  game.Advance(300);
  EXPECT_TRUE(form.GameEnterName) << "four more seconds of the picture, as before Tab";
}

// The sum of a pixel's three colours.
int Brightness(GameHarness& game, int x, int y) {
  const uint32_t p =
      game.form->DXDraw.ReadPixels()[static_cast<size_t>(y) * Display::SurfaceWidth + x];
  return static_cast<int>((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF));
}

TEST(HighScorePlayMarks, MarkTheRowsWithAKeptRaceAndAClickPlaysThatEntrysRace) {
  GameHarness game;
  Race(game);
  TMainForm& form = *game.form;
  // The race's entry lands on row 5 of the table.
  const int32_t score = form.Score;
  for (int i = 0; i < HighScoreCount; ++i)
    form.HighScores[i].Score = score + (i < 4 ? 5000 - 1000 * i : 4 - i);
  game.Advance(5100);
  ASSERT_TRUE(form.GameEnterName);
  game.Key(vk::Letter('Z'));
  game.Frames(1);
  game.Key(vk::Return);
  ASSERT_EQ(form.Screen, ScreenHighScores);
  ASSERT_EQ(form.HighScores[4].Name, "Z");
  ASSERT_EQ(form.HighScores[4].Score, score);
  game.PointerMove(100, 300);
  game.Frames(1);

  for (int row = 1; row <= HighScoreCount; ++row) {
    const TArea mark = PlayMark(row);
    const int rim = Brightness(game, mark.Left + 2, mark.Top + 11);
    if (row == 5)
      EXPECT_LT(rim, 200) << "the mark's dark rim on row " << row;
    else
      EXPECT_GT(rim, 450) << "the bare row " << row;
  }

  // Over the mark the pointer shows the hand; a click plays the entry's race.
  const TArea mark = PlayMark(5);
  const int x = (mark.Left + mark.Right) / 2, y = (mark.Top + mark.Bottom) / 2;
  game.PointerMove(x, y);
  EXPECT_EQ(form.DXDraw.Cursor(), TCursorShape::crHandPoint);
  game.Click(x, y);
  ASSERT_TRUE(form.Watching());
  for (int i = 0; i < 2000 && !form.Watch()->Driver().Done(); ++i) game.Frames(1);
  ASSERT_TRUE(form.Watch()->Driver().Done());
  EXPECT_TRUE(form.Watch()->Whole()) << form.Watch()->Driver().Error();
  EXPECT_EQ(form.Watch()->Race().Score, score) << "the score shown at the end is the entry's";
  FramesUntilLeft(game, 400);
  ASSERT_FALSE(form.Watching());
  EXPECT_EQ(form.Screen, ScreenHighScores);
  EXPECT_NE(game.fakes.music->loaded.back().find("Menu.xm"), std::string::npos);

  // Escape leaves at once, back to the table with the menu music.
  game.Click(x, y);
  ASSERT_TRUE(form.Watching());
  game.Frames(30);
  EXPECT_NE(game.fakes.music->loaded.back().find("Main.xm"), std::string::npos);
  game.Key(vk::Escape);
  game.Frames(1);
  EXPECT_FALSE(form.Watching());
  EXPECT_EQ(form.Screen, ScreenHighScores);
  EXPECT_NE(game.fakes.music->loaded.back().find("Menu.xm"), std::string::npos);
  EXPECT_TRUE(game.fakes.messages->errors.empty());

  // Under the clear-table confirmation the marks do nothing.
  game.PointerMove(100, 540);
  game.Click(100, 540);
  ASSERT_TRUE(form.GameClearHighScore);
  game.PointerMove(x, y);
  game.Click(x, y);
  EXPECT_FALSE(form.Watching());
  EXPECT_TRUE(form.GameClearHighScore);
}

}  // namespace
