// The kept replays always agree with the table in the settings file: at start they are
// matched to the entries by the name and score their end records carry, and a crash at any
// moment of storing an entry, sending it or clearing the table leaves nothing a new start
// does not put right.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/services.h"
#include "storage/settings_file.h"
#include "tests/support/fault_server.h"
#include "tests/support/file_text.h"
#include "tests/support/game_harness.h"

namespace {
namespace fs = std::filesystem;

void Spill(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// A replay of `frames` frames (some key changes among them, so that it is not one run)
// kept for the entry `name` with `score`.
TReplay ReplayFor(const std::string& name, int32_t score, uint32_t seed, int frames = 50) {
  TReplay r;
  r.GameVersion = kGameVersion;
  r.Seed = seed;
  r.Clan = 1;
  r.StartTime = 1000;
  for (int i = 1; i <= frames; ++i) {
    r.Records.push_back({TReplayEvent::Tick, static_cast<uint32_t>(i), 1000u + 16u * i, 1});
    if (i % 3 == 0)
      r.Records.push_back({TReplayEvent::KeyDown, static_cast<uint32_t>(i), 1000u + 16u * i, 38});
  }
  r.LastStep = static_cast<uint32_t>(frames);
  r.Result.Score = score;
  r.Name = name;
  return r;
}

std::string Best(int rank) { return "best-" + std::to_string(rank) + ".afr-replay"; }

// Every kept replay file is best-N and carries entry N's name and score; returns what is
// wrong, "" when all agree.
std::string Disagreements(const fs::path& folder, const THighScoreTable& table) {
  std::string wrong;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("best-", 0) != 0) continue;
    int rank = 0;
    for (int r = 1; r <= HighScoreCount; ++r)
      if (name == Best(r)) rank = r;
    if (rank == 0) {
      wrong += "stray file " + name + "\n";
      continue;
    }
    const TReplayRead read = ParseReplay(FileText(entry.path()), kGameVersion);
    const THighScore& want = table[static_cast<size_t>(rank - 1)];
    if (!read.Ok || read.Replay.Name != want.Name || read.Replay.Result.Score != want.Score)
      wrong += name + " is not the replay of " + want.Name + " " + std::to_string(want.Score) +
               " (" + read.Replay.Name + " " + std::to_string(read.Replay.Result.Score) + ")\n";
  }
  return wrong;
}

SettingsData TableOf(std::initializer_list<THighScore> entries) {
  SettingsData data;
  size_t i = 0;
  for (const THighScore& e : entries) data.HighScores[i++] = e;
  return data;
}

}  // namespace

TEST(ReplayMatching, AtStartReplaysAreRenamedToTheirEntriesAndTheRestRemoved) {
  GameHarness game(false);
  const fs::path& folder = game.folder;
  Spill(folder / "Config.cfg", SettingsFileText(TableOf({{"ANN", 9000}, {"BOB", 8000},
                                                          {"ANN", 7000}, {"CAT", 6000}})));
  Spill(folder / Best(1), FormatReplay(ReplayFor("BOB", 8000, 1)));  // out of order
  Spill(folder / Best(2), FormatReplay(ReplayFor("ANN", 9000, 2)));
  Spill(folder / Best(5), FormatReplay(ReplayFor("ANN", 7000, 3)));
  Spill(folder / Best(4), FormatReplay(ReplayFor("CAT", 5999, 4)));  // another race of CAT's
  Spill(folder / "best-new.afr-replay", FormatReplay(ReplayFor("DAN", 5000, 5)));  // no entry
  Spill(folder / "best-moving-1.afr-replay", FormatReplay(ReplayFor("ANN", 7000, 6)));
  Spill(folder / Best(7), "AFR-REPLAY format=2 cut off");
  Spill(folder / "last-race.afr-replay", FormatReplay(ReplayFor("", 100, 7)));
  ASSERT_TRUE(game.Start());

  const THighScoreTable& table = game.form->HighScores;
  EXPECT_EQ(Disagreements(folder, table), "");
  for (int row = 0; row < HighScoreCount; ++row) {
    const bool kept = row < 3;
    EXPECT_EQ(game.form->KeptReplayFor(row).has_value(), kept) << "row " << row;
    EXPECT_EQ(fs::exists(folder / Best(row + 1)), kept) << "row " << row;
  }
  EXPECT_EQ(ParseReplay(FileText(folder / Best(1)), kGameVersion).Replay.Seed, 2u);
  EXPECT_TRUE(fs::exists(folder / "last-race.afr-replay"));
}

TEST(ReplayMatching, AReplayThatCannotBeWrittenLeavesItsEntryWithoutOne) {
  GameHarness game;
  // A folder in the place of the new replay's file: writing it fails, as on a full disk.
  fs::create_directory(game.folder / "best-new.afr-replay");
  Spill(game.folder / Best(1), FormatReplay(ReplayFor("ANNA", 3000, 9)));
  game.form->HighScores[0] = {"ANNA", 3000};
  game.form->MatchKeptReplays();
  ASSERT_TRUE(game.form->KeptReplayFor(0));
  game.form->LastReplay = ReplayFor("", 4000, 10);
  game.form->LastReplayScore = game.form->Score = 4000;
  game.form->PlayerName = "ZED";
  game.form->SetScreen(ScreenGameOver);
  game.form->InsertHighScore();
  EXPECT_EQ(game.form->HighScores[0].Name, "ZED");
  EXPECT_EQ(game.form->KeptReplayFor(0), std::nullopt);
  ASSERT_TRUE(game.form->KeptReplayFor(1));
  EXPECT_EQ(ParseReplay(FileText(*game.form->KeptReplayFor(1)), kGameVersion).Replay.Name, "ANNA");
  fs::remove(game.folder / "best-new.afr-replay");
  EXPECT_EQ(Disagreements(game.folder, game.form->HighScores), "");
}

// A child stores entries (each sent to a slow server) and clears the table, and is killed
// with SIGKILL at a different moment each time; a new start must then show a table whose
// every kept replay carries its entry's name and score.
TEST(ReplayMatching, AKillAtAnyMomentEndsInAgreementAtTheNextStart) {
  FaultServer server(TFault::Trickle);
  TempFolder shared;
  const fs::path settings = shared.path() / "Config.cfg";
  int killedWhileWorking = 0;
  for (int round = 0; round < 36; ++round) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      GameHarness game(false);
      game.fakes.set.http = MakeCurlHttpClient();
      game.form->ResultServer = server.Base();
      game.form->SettingsPath = settings.string();
      if (!game.Start()) ::_exit(3);
      TMainForm& form = *game.form;
      if (::write(ready[1], "r", 1) != 1) ::_exit(4);
      for (int entry = 0; entry < 4; ++entry) {
        const int32_t score = 4000 + 1000 * ((round + entry) % 7);
        form.SetScreen(ScreenGameOver);
        form.LastReplay = ReplayFor("", score, static_cast<uint32_t>(round * 10 + entry), 20000);
        form.LastReplayScore = form.Score = score;
        form.Edit2.Text = form.PlayerName = entry % 2 ? "ANN" : "BOB";
        form.GameSendResult = entry == 1;
        form.InsertHighScore();
        form.SetScreen(ScreenMainMenu);
      }
      if (round % 3 == 2) {
        form.ResetHighScores();
        form.RemoveBestReplays();
      }
      ::_exit(0);
    }
    ::close(ready[1]);
    char byte = 0;
    const bool started = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    // From the first store to the clear, in steps a few file operations long; later rounds
    // wait into the sending of a result.
    const auto wait = round < 30 ? std::chrono::microseconds(1500 * round)
                                 : std::chrono::milliseconds(600 * (round - 29));
    std::this_thread::sleep_for(wait);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(started) << "round " << round;
    if (WIFSIGNALED(status)) ++killedWhileWorking;
    // The child's own harness folder, which it had no time to remove.
    const std::string childFolder = "afr-test-" + std::to_string(child) + "-";
    for (const auto& entry : fs::directory_iterator(fs::temp_directory_path()))
      if (entry.path().filename().string().rfind(childFolder, 0) == 0) fs::remove_all(entry.path());

    GameHarness check(false);
    check.form->SettingsPath = settings.string();
    ASSERT_TRUE(check.Start());
    EXPECT_EQ(Disagreements(shared.path(), check.form->HighScores), "") << "round " << round;
    for (int row = 0; row < HighScoreCount; ++row) {
      const auto kept = check.form->KeptReplayFor(row);
      EXPECT_EQ(kept.has_value(), fs::exists(shared.path() / Best(row + 1)));
    }
  }
  // The kills must have landed while the child was at work, not after it was done.
  EXPECT_GE(killedWhileWorking, 24);
}

TEST(ReplayMatching, AFirstStartBeforeItsFolderExistsSaysNothingAboutReplays) {
  GameHarness game(false);
  const fs::path settings = game.folder / "config/asphalt-feud-riders/Config.cfg";
  game.form->SettingsPath = settings.string();
  testing::internal::CaptureStderr();
  ASSERT_TRUE(game.Start());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(fs::exists(settings));
  EXPECT_EQ(game.form->KeptReplayFor(0), std::nullopt);
}
