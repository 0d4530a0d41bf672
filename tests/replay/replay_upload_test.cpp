// The game's third request: after a stored submission, the race's replay under the
// submission's token; nothing when there is no such race or the submission failed.
#include <gtest/gtest.h>

#include "app/replay_player.h"
#include "platform/keys.h"
#include "tests/support/game_harness.h"

namespace {

const char* const kAnnounce = "OK|AsphaltFeudRiders|2.0|600|TOKEN0123456789A|";

struct TUploadCase {
  const char* name;
  bool submitOk;
  bool scoreChangedAfterRace;
  bool expectUpload;
};

class ReplayUpload : public ::testing::TestWithParam<TUploadCase> {};

TEST_P(ReplayUpload, FollowsOnlyAStoredSubmissionOfTheRaceJustRun) {
  const TUploadCase& c = GetParam();
  GameHarness game;
  TMainForm& form = *game.form;
  form.ResultServer = "http://results.test";
  // Every entry is set to 0, so the race's score of 40 beats each one.
  for (THighScore& entry : form.HighScores) entry.Score = 0;
  form.RaceState.Clan = 1;
  form.SetScreen(ScreenRace);
  game.Frames(200);
  form.Score = 40;  // what the race is recorded with
  game.Key(vk::Escape);
  game.PointerMove(300, 360);
  game.Click(300, 360);  // Yes: the game-over screen
  ASSERT_EQ(form.Screen, ScreenGameOver);
  // The score now differs from the one the race was recorded with, so the submission no longer
  // belongs to that race and no replay may follow it.
  if (c.scoreChangedAfterRace) form.Score = 41;

  // The GET replies are handed out in order: the announce first, then the submission. A failed
  // submission is a failed transfer with status 0 and an empty body.
  game.fakes.http->replies = {{true, 200, kAnnounce, ""},
                              {c.submitOk, c.submitOk ? 200L : 0L, c.submitOk ? "OK" : "", ""}};
  game.fakes.http->postReplies = {{true, 202, "OK", ""}};
  form.Timer1.SetEnabled(false);
  form.CheckHighScore();
  form.Edit2.Text = form.PlayerName = "ANN";
  form.GameSendResultClick();
  game.Key(vk::Return);
  EXPECT_EQ(form.Screen, ScreenHighScores);
  // Only the announce and the submission go through GET. The replay, if any, is counted separately
  // as a POST.
  EXPECT_EQ(game.fakes.http->requests.size(), 2u);
  if (!c.expectUpload) {
    EXPECT_TRUE(game.fakes.http->posts.empty());
    return;
  }
  ASSERT_EQ(game.fakes.http->posts.size(), 1u);
  EXPECT_EQ(game.fakes.http->posts[0].url,
            "http://results.test/cgi/replay.pl?token=TOKEN0123456789A");
  EXPECT_EQ(game.fakes.http->posts[0].body, FormatReplay(*form.LastReplay));
  // A successful upload shows no information message.
  EXPECT_TRUE(game.fakes.messages->informations.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplayUpload,
                         ::testing::Values(TUploadCase{"stored", true, false, true},
                                           TUploadCase{"submission failed", false, false, false},
                                           TUploadCase{"score not the race's", true, true, false}),
                         [](const auto& info) {
                           // The gtest parameter names allow only letters, digits and underscores.
                           // Spaces and apostrophes become underscores, so "score not the race's"
                           // becomes score_not_the_race_s.
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (ch == ' ' || ch == '\'') ch = '_';
                           return n;
                         });

}  // namespace
