#pragma once
// The two families of menu sprites and the hover highlights.
//
// TMenuGame (hover highlights) and TMenu (dialog pieces, screens/dialogs.h) are plain image
// sprites. Their classes exist so that every highlight, or every dialog piece, is found and
// killed by one class test. Each subclass fixes its picture, place and Z in its
// constructor; the pointer-move handler creates the highlights.
#include "platform/sprite_engine.h"

class TMenuGame : public TImageSprite {
 protected:
  TMenuGame(TSpriteEngine& engine, const char* image, double x, double y, int z);
};

class TMenu : public TImageSprite {
 protected:
  TMenu(TSpriteEngine& engine, const char* image, double x, double y, int z);
  // Centred on the 800 x 600 display, then moved up by `raise` pixels.
  struct Centred {
    double raise = 0;
  };
  TMenu(TSpriteEngine& engine, const char* image, Centred centred, int z);
};

// Over the menu column's items (Z 1 above the items' Z 0).
class Start_Game final : public TMenuGame {
 public:
  explicit Start_Game(TSpriteEngine& e) : TMenuGame(e, "Start Game_d", 514, 118, 1) {}
};
class Options final : public TMenuGame {
 public:
  explicit Options(TSpriteEngine& e) : TMenuGame(e, "Options_d", 514, 188, 1) {}
};
class High_Score final : public TMenuGame {
 public:
  explicit High_Score(TSpriteEngine& e) : TMenuGame(e, "High Score_d", 514, 258, 1) {}
};
class Help final : public TMenuGame {
 public:
  explicit Help(TSpriteEngine& e) : TMenuGame(e, "Help_d", 514, 328, 1) {}
};
class Visit_Web_Site final : public TMenuGame {
 public:
  explicit Visit_Web_Site(TSpriteEngine& e) : TMenuGame(e, "Visit Web Site_d", 514, 398, 1) {}
};
class Exit_ final : public TMenuGame {
 public:
  explicit Exit_(TSpriteEngine& e) : TMenuGame(e, "Exit_d", 514, 468, 1) {}
};

// The lit logo, over everything but the dialogs' buttons.
class zyqActive final : public TMenuGame {
 public:
  explicit zyqActive(TSpriteEngine& e) : TMenuGame(e, "zyq_active", 682, 531, 802) {}
};

// The bottom row of the sub-screens. The help page buttons' pictures are crossed by name:
// "Help_Up" lies over the previous-page button on the left, "Help_Down" over the next.
class HelpGame_Down final : public TMenuGame {
 public:
  explicit HelpGame_Down(TSpriteEngine& e) : TMenuGame(e, "Help_Up", 38, 523, 2) {}
};
class HelpGame_Back final : public TMenuGame {
 public:
  explicit HelpGame_Back(TSpriteEngine& e) : TMenuGame(e, "Help_Back_p", 187, 523, 2) {}
};
class HelpGame_Up final : public TMenuGame {
 public:
  explicit HelpGame_Up(TSpriteEngine& e) : TMenuGame(e, "Help_Down", 336, 523, 2) {}
};
class HighScore_Clear final : public TMenuGame {
 public:
  explicit HighScore_Clear(TSpriteEngine& e) : TMenuGame(e, "HighScore_Clear_d", 38, 523, 3) {}
};
class HighScore_Back final : public TMenuGame {
 public:
  explicit HighScore_Back(TSpriteEngine& e) : TMenuGame(e, "HighScore_Back_d", 187, 523, 3) {}
};
class HighScore_View final : public TMenuGame {
 public:
  explicit HighScore_View(TSpriteEngine& e) : TMenuGame(e, "HighScore_View_d", 336, 523, 3) {}
};

// Yes and No of the exit and clear-table confirmations, over the dialog frame.
class TMainExit_Yes final : public TMenuGame {
 public:
  explicit TMainExit_Yes(TSpriteEngine& e) : TMenuGame(e, "Exit_Main_Yes_d", 240, 340, 902) {}
};
class TMainExit_No final : public TMenuGame {
 public:
  explicit TMainExit_No(TSpriteEngine& e) : TMenuGame(e, "Exit_Main_No_d", 414, 340, 902) {}
};
