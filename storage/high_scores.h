#pragma once
// The table of the ten best results: its defaults, who qualifies for it, and where a new
// result goes. Pure functions on a table; the form owns `HighScores` and calls them.
//
// What the form does around them:
//
// ResetHighScores() (at start-up before the settings file is read, and on the Yes of the
// clear-table dialog):
//   1. HighScores = DefaultHighScores;
//   2. SetScreen(ScreenHighScores). Leaving the high-score screen saves the settings file,
//      so a cleared table is stored at once.
//
// Timer1's tick on ScreenGameOver:
//   1. stop Timer1;  2. show the pointer again;
//   3. if QualifiesForHighScores(HighScores, Score): GameEnterNameClick() (the name entry).
//
// InsertHighScore() (Enter without Alt on ScreenGameOver):
//   1. if !InsertIntoHighScores(HighScores, PlayerName, Score): nothing more;
//   2. if GameSendResult is on: SendResult(), and wait for it;
//   3. SetScreen(ScreenHighScores). Leaving the game-over screen saves the settings file, so
//      the new entry is stored at once.
#include <array>
#include <cstdint>
#include <string>

struct THighScore {
  std::string Name;
  int32_t Score = 0;

  bool operator==(const THighScore&) const = default;
};

inline constexpr int HighScoreCount = 10;

// Entry 1, the best, at index 0. The table stays in descending order of score only through
// InsertIntoHighScores; nothing sorts it.
using THighScoreTable = std::array<THighScore, HighScoreCount>;

inline const THighScoreTable DefaultHighScores = {{
    {"ANONYMOUS", 3000},
    {"ANONYMOUS", 2500},
    {"ANONYMOUS", 2000},
    {"ANONYMOUS", 1500},
    {"ANONYMOUS", 1000},
    {"ANONYMOUS", 500},
    {"ANONYMOUS", 400},
    {"ANONYMOUS", 300},
    {"ANONYMOUS", 200},
    {"ANONYMOUS", 100},
}};

// True when `score` earns a place: it is greater than the score of entry 10. A score equal
// to the last entry's earns nothing, so the table never fills with ties at the bottom.
bool QualifiesForHighScores(const THighScoreTable& table, int32_t score);

// The rank (1 to 10, 1 the best) a qualifying `score` takes: 10 minus the number of entries
// 1 to 9 whose score is less than or equal to it. An equal score therefore goes above the
// entry it equals: the newer result ranks first.
int HighScoreRank(const THighScoreTable& table, int32_t score);

// Stores a new result: does nothing and returns false when `name` is empty or the score does
// not qualify. Otherwise the entry goes in at HighScoreRank, the entries from there down move
// one place down and only the former entry 10 drops out; returns true.
bool InsertIntoHighScores(THighScoreTable& table, const std::string& name, int32_t score);
