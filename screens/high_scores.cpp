// The high-score screen: the ten entries on their rows, with Clear, Back and View below.
#include <string>

#include "app/main_form.h"
#include "screens/screen_parts.h"
#include "screens/surface_text.h"

namespace {
int RowY(int rank) { return 198 + 30 * (rank - 1); }
}  // namespace

void TMainForm::EnterHighScores() {
  BeginSubScreen(*this, 255, 320);
  // Straight after the game-over screen took a new entry, the menu music comes back.
  if (LeftRace) PlayMusic("1");
  LeftRace = false;
  AddImage(SpriteEngine, "HighScore_head", 42, 168, 1);
  AddImage(SpriteEngine, "HighScore_Clear_n", 38, 523, 2);
  AddImage(SpriteEngine, "HighScore_View_n", 336, 523, 2);
  AddImage(SpriteEngine, "HighScore_Back_n", 187, 523, 2);
  for (int rank = 1; rank <= HighScoreCount; ++rank)
    AddImage(SpriteEngine, "HighScore_Table_row", 42, RowY(rank), 1);
  AddMenuColumn();
}

void TMainForm::HighScoresFrame() {
  MenuFrameBase(true);
  // The clear-table confirmation hides the title and the table, the exit confirmation
  // only the table.
  if (GameClearHighScore) return;
  TTextBlock text(DXDraw, TextFontName, 20);
  text.Out(170, 120, "HIGH SCORE");
  if (GameMainExit) return;
  text.SetSize(19);
  for (int rank = 1; rank <= HighScoreCount; ++rank) {
    const THighScore& entry = HighScores[rank - 1];
    text.Out(85, RowY(rank), std::to_string(rank));
    text.Out(160, RowY(rank), entry.Name);
    text.Out(362, RowY(rank), std::to_string(entry.Score));
  }
}
