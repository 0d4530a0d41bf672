#pragma once
// The rectangles of the pointer on the menu screens and dialogs (surface pixels, bounds
// inclusive), and the menu column's items with their highlights and actions.
#include <cstdint>

#include "app/screen_ids.h"
#include "platform/display.h"
#include "screens/menu_sprites.h"

namespace pointer_areas {

struct TArea {
  int Left, Top, Right, Bottom;
  bool Contains(int x, int y) const { return x >= Left && x <= Right && y >= Top && y <= Bottom; }
};

using TSpawn = void (*)(TSpriteEngine&);
template <class THighlight>
void SpawnHighlight(TSpriteEngine& engine) {
  engine.Spawn<THighlight>();
}

constexpr TArea kPanel{18, 117, 491, 573};
constexpr TArea kLogo{680, 530, 753, 587};
constexpr TArea kYes{240, 340, 386, 396};
constexpr TArea kNo{414, 340, 560, 396};
// The sub-screens' bottom row as the pointer lights it.
constexpr TArea kRowLeft{38, 523, 174, 554};
constexpr TArea kRowMiddle{187, 523, 323, 554};
constexpr TArea kRowRight{336, 523, 472, 554};
// The same buttons as some screens' clicks test them, a pixel or two narrower or wider.
constexpr TArea kBackClick{187, 523, 324, 554};
constexpr TArea kRowRightClick{336, 523, 470, 554};
constexpr TArea kBulldogs{45, 200, 245, 400};
constexpr TArea kDragons{265, 200, 465, 400};
constexpr TArea kNameField{213, 312, 587, 339};
// The play mark of high-score row `rank` (1 the best), right of its score at the row's end:
// the picture's own square, which its click and its pointing hand share.
constexpr int kPlayMarkSize = 22;
constexpr TArea PlayMark(int rank) {
  return {446, 201 + 30 * (rank - 1), 446 + kPlayMarkSize - 1,
          201 + 30 * (rank - 1) + kPlayMarkSize - 1};
}
// The row whose play mark holds the point, or 0.
constexpr int PlayMarkAt(int x, int y) {
  for (int rank = 1; rank <= 10; ++rank)
    if (PlayMark(rank).Contains(x, y)) return rank;
  return 0;
}
constexpr TArea kSendBox{200, 364, 282, 424};

// The menu column: its rows are apart in Y, so at most one is hit.
enum class TColumnAction { Screen, Web, ExitDialog };
struct TColumnItem {
  TArea area;
  TSpawn highlight;
  TColumnAction action;
  uint8_t screen;
};
inline const TColumnItem kColumn[] = {
    {{514, 118, 770, 172}, &SpawnHighlight<Start_Game>, TColumnAction::Screen, ScreenClanChoice},
    {{514, 188, 770, 242}, &SpawnHighlight<Options>, TColumnAction::Screen, ScreenOptions},
    {{514, 258, 770, 302}, &SpawnHighlight<High_Score>, TColumnAction::Screen, ScreenHighScores},
    {{514, 328, 770, 382}, &SpawnHighlight<Help>, TColumnAction::Screen, ScreenHelp},
    {{514, 398, 770, 452}, &SpawnHighlight<Visit_Web_Site>, TColumnAction::Web, 0},
    {{514, 468, 770, 522}, &SpawnHighlight<Exit_>, TColumnAction::ExitDialog, 0},
};

// The options screen's words and its country box. They light nothing: over them the move
// only shapes the pointer. Their rows lie apart in Y, so at most one is hit.
constexpr TArea kWindowWord{173, 258, 282, 278};
constexpr TArea kFullScreenWord{301, 258, 465, 278};
constexpr TArea kMusicOnWord{150, 287, 188, 309};
constexpr TArea kMusicOffWord{206, 287, 256, 309};
constexpr TArea kSoundOnWord{160, 317, 200, 338};
constexpr TArea kSoundOffWord{216, 317, 270, 338};
constexpr TArea kCountryBox{268, 342, 467, 370};

struct TShapeArea {
  TArea area;
  TCursorShape shape;
};
inline const TShapeArea kOptionShapes[] = {
    {kWindowWord, TCursorShape::crHandPoint},   {kFullScreenWord, TCursorShape::crHandPoint},
    {kMusicOnWord, TCursorShape::crHandPoint},  {kMusicOffWord, TCursorShape::crHandPoint},
    {kSoundOnWord, TCursorShape::crHandPoint},  {kSoundOffWord, TCursorShape::crHandPoint},
    {kCountryBox, TCursorShape::crIBeam},
};

}  // namespace pointer_areas
