// The replay file: its bytes read back as written, and every kind of damage refused with a
// message and exit status 2 by the game's --verify, never a crash or a hang.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "app/replay_player.h"
#include "screens/pointer_areas.h"
#include "storage/crc32.h"
#include "tests/replay/run_game.h"
#include "tests/support/game_harness.h"

namespace {

// 0xCBF43926 is the standard CRC-32 check value for "123456789", and an empty input gives 0.
TEST(ReplayFile, Crc32IsTheZipChecksum) {
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(Crc32(""), 0u);
}

// Builds a record positionally; a run's B and Count are set on the result afterwards.
TReplayRecord Rec(TReplayEvent e, uint32_t step, uint32_t time, int32_t a = 0, int32_t b = 0,
                  int32_t c = 0, uint64_t bits = 0) {
  return {e, step, time, a, b, c, bits};
}

TEST(ReplayFile, EveryKindOfRecordReadsBackAsWritten) {
  TReplay r;
  r.GameVersion = kGameVersion;
  // The seed, the start time near the 32-bit wrap and the negative pointer are edge values the
  // header must carry unchanged.
  r.Seed = 4000000000u;
  r.Clan = 2;
  r.StartTime = 4294967000u;  // the clock wraps during the race
  r.PointerX = -5;
  r.PointerY = 612;
  r.Records = {
      Rec(TReplayEvent::Tick, 1, 4294967010u, 3),  // the first frame: lag written out
      Rec(TReplayEvent::Input, 1, 4294967010u, 0, 0, 0, 0xFFFFFFFFFull),
      Rec(TReplayEvent::Input, 1, 4294967010u, 1, 0, 0, 0),
      Rec(TReplayEvent::Tick, 2, 4294967026u, 1),  // short form
      Rec(TReplayEvent::Tick, 3, 10u, 5),          // across the wrap, lag from the time
      Rec(TReplayEvent::Tick, 4, 30u, 7),          // lag that does not follow from the time
      Rec(TReplayEvent::Timer, 4, 31u, 2),
      Rec(TReplayEvent::KeyDown, 4, 31u, 0x50, 4),
      Rec(TReplayEvent::KeyUp, 4, 40u, 0xFFFF, 7),
      Rec(TReplayEvent::PointerMove, 4, 40u, -20, 3000, 1),
      Rec(TReplayEvent::PointerDown, 4, 100000u, 400, 350, 2 | 4 << 8),
      Rec(TReplayEvent::Close, 4, 100001u),
      Rec(TReplayEvent::Tick, 5, 200000u, 6248),
      Rec(TReplayEvent::Tick, 6, 200016u, 1),  // a run of 5000 frames 16 ms apart
      Rec(TReplayEvent::Tick, 5006, 290000u, 2),  // a run of two frames 40 ms apart
      Rec(TReplayEvent::Close, 5007, 290100u),
  };
  // The record third from the end is the tick at step 6 and the next is the one at 5006; as runs,
  // 6 + 5000 frames reach step 5006, and the closing record at 5007 matches LastStep.
  r.Records[r.Records.size() - 3].B = 16;
  r.Records[r.Records.size() - 3].Count = 5000;
  r.Records[r.Records.size() - 2].B = 40;
  r.Records[r.Records.size() - 2].Count = 2;
  r.LastStep = 5007;
  r.Result = {123456, -7, 9, 0};
  r.Cut = true;
  r.Name = "ANN\xe4%";
  std::string bytes = FormatReplay(r);
  TReplayRead read = ParseReplay(bytes, kGameVersion);
  ASSERT_TRUE(read.Ok) << read.Error;
  // The whole replay must compare equal, header, records, result, cut mark and name alike.
  EXPECT_EQ(read.Replay, r);
  EXPECT_EQ(bytes.substr(0, bytes.find('\n')),
            "AFR-REPLAY format=2 game=2.0 seed=4000000000 clan=2 start=4294967000 pointer=-5,612");
  // The 5000 frames of the run take a few bytes.
  EXPECT_LT(bytes.size(), 200u);
}

// A short real race, quit through the exit confirmation.
std::string RecordShortRace() {
  GameHarness game;
  game.form->RaceState.Clan = 1;
  game.form->SetScreen(ScreenRace);
  TInputStates& held = game.fakes.input->held;
  held.Up = true;
  // Steering flips every 23 frames, left on multiples of 46 and right otherwise, and Ctrl is
  // pressed every 61 frames; the loop ends early if the race screen is left.
  for (int i = 0; i < 2500; ++i) {
    if (i % 23 == 0) {
      held.Left = i % 46 == 0;
      held.Right = !held.Left;
    }
    if (i % 61 == 0) game.Key(vk::Control, ssCtrl);
    game.Frames(1);
    if (game.form->Screen != ScreenRace) break;
  }
  if (game.form->Screen == ScreenRace) {
    game.Advance(2000);  // past a level banner
    game.Key(vk::Escape);
  }
  // Clicking at 300, 360 answers the exit confirmation. With no replay an empty string is
  // returned, so later tests fail instead of crashing.
  game.PointerMove(300, 360);
  game.Click(300, 360);
  EXPECT_NE(game.form->Screen, ScreenRace);
  EXPECT_TRUE(game.form->LastReplay.has_value());
  return game.form->LastReplay ? FormatReplay(*game.form->LastReplay) : std::string();
}

class DamagedReplay : public ::testing::Test {
 protected:
  // The race is recorded once for the whole suite and shared by every test, which copies it before
  // damaging it.
  static void SetUpTestSuite() { whole_ = new std::string(RecordShortRace()); }
  static void TearDownTestSuite() { delete whole_; }

  // Runs --verify on `bytes`: exit status 2, a message, nothing on standard output.
  void ExpectRefused(const std::string& bytes, const std::string& why,
                     const std::string& messagePart = "") {
    auto path = (folder_.path() / "damaged.afr-replay").string();
    // Written in binary and truncated, so the file holds exactly these bytes and nothing left from
    // an earlier case.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    TGameRun run = RunGame({"--replay", path, "--verify"});
    EXPECT_EQ(run.Status, 2) << why << ": " << run.Err;
    EXPECT_FALSE(run.Err.empty()) << why;
    EXPECT_TRUE(run.Out.empty()) << why << ": " << run.Out;
    if (!messagePart.empty()) {
      EXPECT_NE(run.Err.find(messagePart), std::string::npos) << run.Err;
    }
  }

  static std::string* whole_;
  TempFolder folder_;
};
std::string* DamagedReplay::whole_ = nullptr;

TEST_F(DamagedReplay, TheWholeReplayVerifies) {
  auto path = (folder_.path() / "whole.afr-replay").string();
  std::ofstream(path, std::ios::binary) << *whole_;
  TGameRun run = RunGame({"--replay", path, "--verify"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  // rfind with position 0 tests that standard output begins with the score object.
  EXPECT_EQ(run.Out.rfind("{\"score\":", 0), 0u) << run.Out;
}

TEST_F(DamagedReplay, TruncatedAtEvery97thByte) {
  // More than 500 bytes guarantees at least six cuts: 0, 97, 194 and so on.
  ASSERT_GT(whole_->size(), 500u);
  for (size_t n = 0; n < whole_->size(); n += 97)
    ExpectRefused(whole_->substr(0, n), "cut to " + std::to_string(n) + " bytes");
  ExpectRefused(whole_->substr(0, whole_->size() - 1), "last byte cut", "truncated");
}

TEST_F(DamagedReplay, AlteredBytesFailTheChecksum) {
  std::string altered = *whole_;
  // Flips the lowest bit of the middle byte.
  altered[altered.size() / 2] ^= 0x01;
  ExpectRefused(altered, "one bit flipped");
  std::string seedChanged = *whole_;
  // Replaces "seed=" and the digit after it, six characters, so only the seed's first digit
  // changes and the checksum must catch it.
  seedChanged.replace(seedChanged.find("seed="), 6, "seed=9");
  ExpectRefused(seedChanged, "seed changed", "checksum");
  ExpectRefused(*whole_ + "x", "a byte appended", "after its end record");
}

TEST_F(DamagedReplay, RandomBytesAndForeignFiles) {
  // A fixed seed makes the junk the same on every run; each size is also tried behind a real
  // header line.
  std::mt19937 rng(97);
  for (size_t size : {0u, 1u, 16u, 1000u, 70000u}) {
    std::string junk(size, '\0');
    for (char& c : junk) c = static_cast<char>(rng());
    ExpectRefused(junk, "random bytes, " + std::to_string(size));
    ExpectRefused(whole_->substr(0, whole_->find('\n') + 1) + junk, "a header and random bytes");
  }
  ExpectRefused("GameFullScreen=0\nMusic=1\n", "a settings file",
                "not an Asphalt Feud Riders replay");
  ExpectRefused(std::string(kMaxReplayBytes + 1, 'A'), "a byte past the size limit", "more than");
  TGameRun missing =
      RunGame({"--replay", (folder_.path() / "none.afr-replay").string(), "--verify"});
  EXPECT_EQ(missing.Status, 2);
  EXPECT_FALSE(missing.Err.empty());
}

TEST_F(DamagedReplay, HugeStepCountsAreRefusedBeforeTheyRun) {
  TReplay r = ParseReplay(*whole_, kGameVersion).Replay;
  r.Records.clear();
  // With no records, an end record beyond the step limit must be refused by its count alone.
  for (uint32_t last : {kMaxReplaySteps + 1, 4000000000u}) {
    r.LastStep = last;
    ExpectRefused(FormatReplay(r), "end record at " + std::to_string(last), "race steps");
  }
  // A file that really holds more frames than allowed stops being read at the limit.
  r.LastStep = kMaxReplaySteps + 1;
  // One frame at step 1 and a run of kMaxReplaySteps frames from step 2 end at kMaxReplaySteps +
  // 1, one past the limit.
  r.Records.push_back(Rec(TReplayEvent::Tick, 1, r.StartTime + 16, 1));
  r.Records.push_back(Rec(TReplayEvent::Tick, 2, r.StartTime + 40, 1));
  r.Records.back().B = 16;
  r.Records.back().Count = kMaxReplaySteps;
  ExpectRefused(FormatReplay(r), "one frame more than the limit", "race steps");
}

TEST_F(DamagedReplay, OtherVersionsAreNamed) {
  std::string format3 = *whole_;
  format3.replace(format3.find("format=2"), 8, "format=3");
  ExpectRefused(format3, "format 3", "format version 3");
  TReplay r = ParseReplay(*whole_, kGameVersion).Replay;
  r.GameVersion = "1.9";
  ExpectRefused(FormatReplay(r), "game 1.9", "game version 1.9");
}

TEST_F(DamagedReplay, AReplayOfAnotherRaceDoesNotVerify) {
  // Whole as a file, but its seed gives another race than its inputs were made for.
  TReplay r = ParseReplay(*whole_, kGameVersion).Replay;
  r.Seed += 1;
  ExpectRefused(FormatReplay(r), "another seed", "does not match its race");
  r = ParseReplay(*whole_, kGameVersion).Replay;
  while (!r.Records.empty() && r.Records.back().Event != TReplayEvent::Tick) r.Records.pop_back();
  if (--r.Records.back().Count == 0) r.Records.pop_back();
  else if (r.Records.back().Count == 1) r.Records.back().B = 0;
  r.LastStep -= 1;
  ExpectRefused(FormatReplay(r), "the last frame left out", "does not match its race");
  r = ParseReplay(*whole_, kGameVersion).Replay;
  // The inputs are unchanged, so only the claimed result disagrees with the race they replay.
  r.Result.Score += 50;
  ExpectRefused(FormatReplay(r), "a better score claimed", "recorded with score");
}

}  // namespace
