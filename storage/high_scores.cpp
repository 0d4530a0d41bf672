#include "storage/high_scores.h"

#include <utility>

bool QualifiesForHighScores(const THighScoreTable& table, int32_t score) {
  return score > table[HighScoreCount - 1].Score;
}

int HighScoreRank(const THighScoreTable& table, int32_t score) {
  // Counting rather than searching keeps the rank within 1 to 10 even for a table that is
  // out of order (one edited in the settings file, say).
  int beaten = 0;
  for (int i = 0; i < HighScoreCount - 1; ++i)
    if (table[i].Score <= score) ++beaten;
  return HighScoreCount - beaten;
}

bool InsertIntoHighScores(THighScoreTable& table, const std::string& name, int32_t score) {
  if (name.empty() || !QualifiesForHighScores(table, score)) return false;
  const int at = HighScoreRank(table, score) - 1;
  for (int i = HighScoreCount - 1; i > at; --i) table[i] = std::move(table[i - 1]);
  table[at] = THighScore{name, score};
  return true;
}
