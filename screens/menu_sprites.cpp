// The menu column, the panel and the common start of every menu frame.
#include "app/main_form.h"

void TMainForm::AddMenuColumn() {}
void TMainForm::MenuFrameBase(bool clear) {
  SpriteEngine.MoveAll(16);
  SpriteEngine.RemoveDead();
  if (clear) DXDraw.Fill(clBlack);
  SpriteEngine.DrawAll();
}
