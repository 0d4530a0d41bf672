/*
 * Tests the ten-entry high-score table: the default scores, the rule that a score must beat the
 * last entry to get in, the 1-based rank a score would take, and insertion that shifts the lower
 * entries down. Entries are renamed E1 to E10 so each expected table shows where every old entry
 * went. A seeded random run then compares the table after each insertion with the ten best scores
 * seen so far.
 */
#include "storage/high_scores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// "<prefix><number>", built without operator+ on a temporary (GCC 12 warns there wrongly).
std::string Numbered(const char* prefix, int number) {
  std::string name = prefix;
  name += std::to_string(number);
  return name;
}

// The default scores under names that show where each entry went: "E1" to "E10".
THighScoreTable TrackedDefaults() {
  // Only the names change. Scores keep their default values, so the expected score lists match
  // DefaultHighScores.
  THighScoreTable table = DefaultHighScores;
  for (int i = 0; i < HighScoreCount; ++i) table[i].Name = Numbered("E", i + 1);
  return table;
}

std::vector<int32_t> Scores(const THighScoreTable& table) {
  std::vector<int32_t> scores;
  for (const auto& entry : table) scores.push_back(entry.Score);
  return scores;
}

std::vector<std::string> Names(const THighScoreTable& table) {
  std::vector<std::string> names;
  for (const auto& entry : table) names.push_back(entry.Name);
  return names;
}

}  // namespace

TEST(HighScores, DefaultTable) {
  EXPECT_EQ(Scores(DefaultHighScores),
            (std::vector<int32_t>{3000, 2500, 2000, 1500, 1000, 500, 400, 300, 200, 100}));
  for (const auto& entry : DefaultHighScores) EXPECT_EQ(entry.Name, "ANONYMOUS");
}

// The last default entry is 100, so 100 itself does not get in and 101 is the lowest score that
// does. The extremes of int32_t must not overflow the comparison.
TEST(HighScores, QualificationNeedsMoreThanTheLastEntry) {
  struct Case {
    int32_t score;
    bool qualifies;
  };
  const std::vector<Case> cases = {
      {INT32_MIN, false}, {-1, false}, {0, false},   {99, false},       {100, false},
      {101, true},        {200, true}, {3000, true}, {INT32_MAX, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QualifiesForHighScores(DefaultHighScores, c.score), c.qualifies) << c.score;
}

// Ranks count from 1. For example, 1200 lies between 1500 (rank 4) and 1000 (rank 5) and takes
// rank 5, and 2000 ties the third entry and takes its rank 3.
TEST(HighScores, RankPutsAnEqualScoreAboveTheEntryItEquals) {
  struct Case {
    int32_t score;
    int rank;
  };
  const std::vector<Case> cases = {
      {101, 10}, {199, 10}, {200, 9},  {201, 9},  {1000, 5},      {1200, 5},
      {2000, 3}, {2999, 2}, {3000, 1}, {3001, 1}, {INT32_MAX, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HighScoreRank(DefaultHighScores, c.score), c.rank) << c.score;
}

// Each case starts from a new E1–E10 table. For example, 2000 lands at index 2 above the old 2000
// (E3), and only E10 falls off the end.
TEST(HighScores, InsertionMovesTheEntriesBelowDownAndDropsOnlyTheTenth) {
  struct Case {
    std::string name;
    int32_t score;
    bool inserted;
    std::vector<std::string> names;
    std::vector<int32_t> scores;
  };
  const std::vector<Case> cases = {
      {"NEW",
       1200,
       true,
       {"E1", "E2", "E3", "E4", "NEW", "E5", "E6", "E7", "E8", "E9"},
       {3000, 2500, 2000, 1500, 1200, 1000, 500, 400, 300, 200}},
      {"NEW",
       101,
       true,
       {"E1", "E2", "E3", "E4", "E5", "E6", "E7", "E8", "E9", "NEW"},
       {3000, 2500, 2000, 1500, 1000, 500, 400, 300, 200, 101}},
      {"NEW",
       2000,
       true,
       {"E1", "E2", "NEW", "E3", "E4", "E5", "E6", "E7", "E8", "E9"},
       {3000, 2500, 2000, 2000, 1500, 1000, 500, 400, 300, 200}},
      {"NEW",
       200,
       true,
       {"E1", "E2", "E3", "E4", "E5", "E6", "E7", "E8", "NEW", "E9"},
       {3000, 2500, 2000, 1500, 1000, 500, 400, 300, 200, 200}},
      {"NEW",
       5000,
       true,
       {"NEW", "E1", "E2", "E3", "E4", "E5", "E6", "E7", "E8", "E9"},
       {5000, 3000, 2500, 2000, 1500, 1000, 500, 400, 300, 200}},
      // Not enough, or no name: the table stays as it was.
      {"NEW",
       100,
       false,
       {"E1", "E2", "E3", "E4", "E5", "E6", "E7", "E8", "E9", "E10"},
       {3000, 2500, 2000, 1500, 1000, 500, 400, 300, 200, 100}},
      {"",
       5000,
       false,
       {"E1", "E2", "E3", "E4", "E5", "E6", "E7", "E8", "E9", "E10"},
       {3000, 2500, 2000, 1500, 1000, 500, 400, 300, 200, 100}},
  };
  for (const Case& c : cases) {
    THighScoreTable table = TrackedDefaults();
    // An empty name is refused even with a winning score, just like a score that is not above the
    // tenth entry.
    EXPECT_EQ(InsertIntoHighScores(table, c.name, c.score), c.inserted) << c.score;
    EXPECT_EQ(Names(table), c.names) << c.score;
    EXPECT_EQ(Scores(table), c.scores) << c.score;
  }
}

// A table where every score is 500. An equal score does not beat the last entry, while 501 goes
// above all the ties, to the first place.
TEST(HighScores, InsertionIntoATableOfTiesGoesAboveThemAll) {
  THighScoreTable table;
  for (int i = 0; i < HighScoreCount; ++i) table[i] = {Numbered("T", i + 1), 500};
  EXPECT_FALSE(InsertIntoHighScores(table, "SAME", 500));
  EXPECT_TRUE(InsertIntoHighScores(table, "MORE", 501));
  EXPECT_EQ(Names(table), (std::vector<std::string>{"MORE", "T1", "T2", "T3", "T4", "T5", "T6",
                                                    "T7", "T8", "T9"}));
}

// The fixed seed 7 makes the run repeatable. Scores from -500 to 6000 include negatives and many
// ties with the table.
TEST(HighScores, TableAlwaysHoldsTheTenBestResultsSoFar) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int32_t> score(-500, 6000);
  THighScoreTable table = DefaultHighScores;
  std::vector<int32_t> everything = Scores(DefaultHighScores);
  for (int round = 0; round < 2000; ++round) {
    const int32_t s = score(random);
    // A refused score equal to the tenth entry leaves the same score list as accepting it would,
    // so comparing only the scores stays exact for ties.
    InsertIntoHighScores(table, Numbered("P", round), s);
    everything.push_back(s);
    std::vector<int32_t> best = everything;
    std::sort(best.begin(), best.end(), std::greater<>());
    // The ten best scores of everything seen, the ten defaults included, sorted from high to low:
    // the table must hold exactly these after every round.
    best.resize(HighScoreCount);
    ASSERT_EQ(Scores(table), best) << "after round " << round;
  }
}
