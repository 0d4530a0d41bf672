// The high-score screen: the ten entries on their rows, with Clear, Back and View below,
// and a play mark beside the score of every entry whose race is kept.
#include <string>

#include "app/main_form.h"
#include "screens/pointer_areas.h"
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
  for (int rank = 1; rank <= HighScoreCount; ++rank)
    RowHasReplay[rank - 1] = !KeptReplayOfRow(rank).empty();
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
  // The marks belong to the table: hidden with it under either confirmation.
  const TPictureItem& mark = ImageList.Find("HighScore_Play");
  for (int rank = 1; rank <= HighScoreCount; ++rank) {
    if (!RowHasReplay[rank - 1]) continue;
    const pointer_areas::TArea area = pointer_areas::PlayMark(rank);
    mark.Draw(DXDraw, 0,
              TRect{area.Left, area.Top, area.Left + mark.PatternWidth(),
                    area.Top + mark.PatternHeight()});
  }
}
