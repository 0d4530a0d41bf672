// Where the game keeps replays: the last race beside the settings file, and the replay of
// every local high-score entry as best-N, moving with its entry.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/replay_player.h"
#include "screens/pointer_areas.h"
#include "tests/replay/run_game.h"
#include "tests/support/file_text.h"
#include "tests/support/game_harness.h"

namespace {

class KeptReplays : public ::testing::Test {
 protected:
  // A short race quit through the exit confirmation with `score` (set by hand: the
  // replay's result then records it), then the name entered for the table.
  std::string RaceAndEnter(int32_t score) {
    TMainForm& form = *game.form;
    form.RaceState.Clan = 2;
    form.SetScreen(ScreenRace);
    game.fakes.input->held.Up = true;
    game.Frames(200);
    form.Score = score;
    game.Key(vk::Escape);
    game.PointerMove(300, 360);
    game.Click(300, 360);  // Yes
    EXPECT_EQ(form.Screen, ScreenGameOver);
    std::string last = FileText(game.folder / "last-race.afr-replay");
    TReplayRead read = ParseReplay(last, kGameVersion);
    EXPECT_TRUE(read.Ok) << read.Error;
    EXPECT_EQ(read.Replay.Result.Score, score);
    form.Edit2.Text = form.PlayerName = "ANN";
    form.InsertHighScore();
    EXPECT_EQ(form.Screen, ScreenHighScores);
    return last;
  }
  // The race of the kept replay best-<rank>, without the entry it names, as the bytes of
  // the last race's file: "" when there is none. Its end record must name "ANN".
  std::string Best(int rank) {
    const std::string bytes = FileText(game.folder / ("best-" + std::to_string(rank) + ".afr-replay"));
    if (bytes.empty()) return "";
    TReplayRead read = ParseReplay(bytes, kGameVersion);
    EXPECT_TRUE(read.Ok) << read.Error;
    EXPECT_EQ(read.Replay.Name, "ANN");
    EXPECT_EQ(game.form->KeptReplayFor(rank - 1),
              (game.folder / ("best-" + std::to_string(rank) + ".afr-replay")).string());
    read.Replay.Name.clear();
    return FormatReplay(read.Replay);
  }

  GameHarness game;
};

TEST_F(KeptReplays, EachEntryKeepsItsReplayAsTheTableChanges) {
  const std::string a = RaceAndEnter(5000);  // rank 1
  EXPECT_EQ(Best(1), a);
  const std::string b = RaceAndEnter(2200);  // rank 4, below 5000, 3000 and 2500
  EXPECT_EQ(Best(1), a);
  EXPECT_EQ(Best(2), "") << "a default entry has no replay";
  EXPECT_EQ(Best(3), "");
  EXPECT_EQ(Best(4), b);
  const std::string c = RaceAndEnter(9000);  // rank 1: everything moves down
  EXPECT_EQ(Best(1), c);
  EXPECT_EQ(Best(2), a);
  EXPECT_EQ(Best(3), "");
  EXPECT_EQ(Best(4), "");
  EXPECT_EQ(Best(5), b);
  EXPECT_NE(a, c);

  // The scores were set by hand, not earned on the road: played again, the race does not
  // come to the score its replay claims.
  auto path = (game.folder / "best-2.afr-replay").string();
  TGameRun run = RunGame({"--replay", path, "--verify"});
  EXPECT_EQ(run.Status, 2);
  EXPECT_NE(run.Err.find("recorded with score 5000"), std::string::npos) << run.Err;

  // Clearing the table leaves no entry with a replay.
  game.form->ResetHighScores();
  game.form->RemoveBestReplays();
  for (int row = 0; row < 10; ++row) EXPECT_EQ(game.form->KeptReplayFor(row), std::nullopt);
  for (int rank = 1; rank <= 10; ++rank)
    EXPECT_FALSE(
        std::filesystem::exists(game.folder / ("best-" + std::to_string(rank) + ".afr-replay")));
  EXPECT_TRUE(std::filesystem::exists(game.folder / "last-race.afr-replay"));
}

TEST(WatchedReplay, PlaysInTheWindowAtItsPaceAndEnds) {
  std::string bytes;
  {
    GameHarness game;
    game.form->RaceState.Clan = 1;
    game.form->SetScreen(ScreenRace);
    game.Frames(60);              // about a second of racing
    game.form->CloseRequested();  // the close button opens the confirmation
    game.PointerMove(300, 360);
    game.Click(300, 360);
    ASSERT_NE(game.form->Screen, ScreenRace);
    bytes = FormatReplay(*game.form->LastReplay);
  }
  TempFolder folder;
  auto path = (folder.path() / "watch.afr-replay").string();
  std::ofstream(path, std::ios::binary) << bytes;
  const auto start = std::chrono::steady_clock::now();
  TGameRun run = RunGame({"--replay", path});
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(run.Status, 0) << run.Err;
  // About a second of racing at its own pace, then two seconds on the last picture; not
  // played as fast as it could be.
  EXPECT_GE(took, std::chrono::milliseconds(2800));
  EXPECT_LT(took, std::chrono::seconds(30));
}

}  // namespace
