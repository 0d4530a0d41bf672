// Pointer moves on the menu screens and dialogs: the highlight of the button under the
// pointer, the pointer's shape, the hover tick, and the sub-screen that gives way to the main
// menu when the pointer leaves its panel.
#include "app/main_form.h"
#include "screens/pointer_areas.h"

using namespace pointer_areas;

namespace {

// One pointer move: the steps of the screen it started on, each testing the screen that is
// current by then (the panel step may just have built the main menu).
class TPointerMove {
 public:
  explicit TPointerMove(TMainForm& form) : form_(form) {}

  void DefaultShape() { form_.DXDraw.SetCursor(TCursorShape::crArrow); }
  void Shape(TCursorShape shape) { form_.DXDraw.SetCursor(shape); }
  bool Over(const TArea& area) const { return area.Contains(form_.MouseX, form_.MouseY); }

  // Outside the panel the sub-screen gives way to the main menu at once.
  void PanelStep() {
    if (!Over(kPanel)) form_.SetScreen(ScreenMainMenu);
  }
  bool Button(const TArea& area, TSpawn highlight) {
    if (!Over(area)) return false;
    Shape(TCursorShape::crHandPoint);
    highlight(form_.SpriteEngine);
    foundButton_ = true;
    return true;
  }
  void LogoGroup() { Button(kLogo, &SpawnHighlight<zyqActive>); }
  void ColumnGroup() {
    for (const TColumnItem& item : kColumn)
      if (Button(item.area, item.highlight)) return;
  }
  void DialogGroup() {
    if (!Button(kYes, &SpawnHighlight<TMainExit_Yes>)) Button(kNo, &SpawnHighlight<TMainExit_No>);
  }
  // The column, or Yes and No while the exit confirmation is open.
  void DialogOrColumn() { form_.GameMainExit ? DialogGroup() : ColumnGroup(); }
  void BottomRow(TSpawn left, TSpawn middle, TSpawn right) {
    if (!Button(kRowLeft, left) && !Button(kRowMiddle, middle)) Button(kRowRight, right);
  }

  // The common start of the help and options screens. True when the exit confirmation
  // holds the pointer, so the screen's own buttons are passed over. While it is open the
  // pointer may also leave the panel: the confirmation, not the panel, is in charge.
  bool SubScreenStartHeldByDialog() {
    DefaultShape();
    if (!form_.GameMainExit) PanelStep();
    LogoGroup();
    if (form_.GameMainExit) {
      DialogGroup();
      return true;
    }
    ColumnGroup();
    return false;
  }

  bool FoundButton() const { return foundButton_; }

 private:
  TMainForm& form_;
  bool foundButton_ = false;
};

void MoveSteps(TMainForm& form, TPointerMove& move) {
  switch (form.Screen) {
    case ScreenMainMenu:
      move.DefaultShape();
      move.LogoGroup();
      move.DialogOrColumn();
      break;

    case ScreenClanChoice:
      // The arrow comes back off the Back button here as on every other menu screen. The
      // pictures light up by themselves in the frame and leave the pointer's shape alone.
      move.DefaultShape();
      move.PanelStep();
      move.Button(kRowMiddle, &SpawnHighlight<HelpGame_Back>);
      break;

    case ScreenRace:
      // The confirmation shows the hand while it is open; the race hides the pointer.
      if (form.GameMainExit) move.DialogGroup();
      break;

    case ScreenHelp:
      if (move.SubScreenStartHeldByDialog()) break;
      move.BottomRow(&SpawnHighlight<HelpGame_Down>, &SpawnHighlight<HelpGame_Back>,
                     &SpawnHighlight<HelpGame_Up>);
      break;

    case ScreenOptions:
      if (move.SubScreenStartHeldByDialog()) break;
      for (const TShapeArea& word : kOptionShapes)
        if (move.Over(word.area)) {
          move.Shape(word.shape);
          break;
        }
      move.Button(kRowMiddle, &SpawnHighlight<HelpGame_Back>);
      break;

    case ScreenHighScores:
      move.DefaultShape();
      // With either confirmation open the pointer may leave the panel.
      if (!form.GameClearHighScore && !form.GameMainExit) move.PanelStep();
      move.LogoGroup();
      if (form.GameMainExit)
        move.DialogGroup();
      else if (!form.GameClearHighScore)
        move.ColumnGroup();
      // Either confirmation holds the pointer on Yes and No. With the exit confirmation open
      // they are tested twice and lit twice over the same spot, which looks the same.
      if (form.GameClearHighScore || form.GameMainExit) {
        move.DialogGroup();
        break;
      }
      move.BottomRow(&SpawnHighlight<HighScore_Clear>, &SpawnHighlight<HighScore_Back>,
                     &SpawnHighlight<HighScore_View>);
      // A play mark lights nothing: over it the pointer only shows the hand.
      if (const int row = PlayMarkAt(form.MouseX, form.MouseY); row && form.RowHasReplay[row - 1])
        move.Shape(TCursorShape::crHandPoint);
      break;

    case ScreenGameOver:
      move.DefaultShape();
      if (move.Over(kNameField)) move.Shape(TCursorShape::crIBeam);
      break;

    default:  // the splash
      break;
  }
}

}  // namespace

void TMainForm::DXDrawMouseMove(TShiftState, int x, int y) {
  // The highlights of the previous move go at the next frame.
  SpriteEngine.KillAll<TMenuGame>();
  MouseX = x;
  MouseY = y;
  TPointerMove move(*this);
  MoveSteps(*this, move);

  // The tick sounds when the pointer comes onto a button, not while it moves within it,
  // and again only after a move that found no button.
  if (move.FoundButton()) {
    if (HoverSoundArmed) {
      StopSounds("button_up");
      PlaySound("button_up", false);
    }
    HoverSoundArmed = false;
  } else {
    HoverSoundArmed = true;
  }
}
