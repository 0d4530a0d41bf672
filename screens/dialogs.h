#pragma once
// The pictures of the three dialogs (exit confirmation, clear-table confirmation, name
// entry with its send-result tick) and the text caret.
#include "screens/menu_sprites.h"

class TMainExit final : public TMenu {
 public:
  explicit TMainExit(TSpriteEngine& e) : TMenu(e, "Exit_Main", Centred{5}, 901) {}
};
class TMainExit_Word final : public TMenu {
 public:
  explicit TMainExit_Word(TSpriteEngine& e) : TMenu(e, "Exit_Main_Word", 235, 220, 902) {}
};
class TClearHighScore final : public TMenu {
 public:
  explicit TClearHighScore(TSpriteEngine& e) : TMenu(e, "Exit_Main", Centred{5}, 801) {}
};
class TClearHighScore_Word final : public TMenu {
 public:
  explicit TClearHighScore_Word(TSpriteEngine& e)
      : TMenu(e, "HighScore_Clear_Word", 205, 210, 802) {}
};
// Over the game-over picture, whose Z is -1.
class TEnter_Name final : public TMenu {
 public:
  explicit TEnter_Name(TSpriteEngine& e) : TMenu(e, "Enter_Name", Centred{0}, 0) {}
};
class TEnter_Name_Send final : public TMenu {
 public:
  explicit TEnter_Name_Send(TSpriteEngine& e) : TMenu(e, "Enter_Name_Send", 217, 378, 1) {}
};

// The caret behind the text being typed. It places itself from the current text in every
// move, so all carets of one blink lie on the same spot.
class Palka final : public TImageSprite {
 public:
  explicit Palka(TSpriteEngine& engine);
  void Move(int moveCount) override;
};
