// The menu sprite bases, the menu column and the common start of every menu frame.
#include "screens/menu_sprites.h"

#include "app/main_form.h"
#include "screens/screen_parts.h"

TMenuGame::TMenuGame(TSpriteEngine& engine, const char* image, double x, double y, int z)
    : TImageSprite(engine) {
  SetImage(image);
  X = x;
  Y = y;
  SetZ(z);
}

TMenu::TMenu(TSpriteEngine& engine, const char* image, double x, double y, int z)
    : TImageSprite(engine) {
  SetImage(image);
  X = x;
  Y = y;
  SetZ(z);
}

TMenu::TMenu(TSpriteEngine& engine, const char* image, Centred centred, int z)
    : TImageSprite(engine) {
  SetImage(image);
  X = (Display::SurfaceWidth - Width) / 2.0;
  Y = (Display::SurfaceHeight - Height) / 2.0 - centred.raise;
  SetZ(z);
}

TImageSprite* AddImage(TSpriteEngine& engine, const char* image, double x, double y, int z) {
  auto* sprite = engine.Spawn<TImageSprite>();
  sprite->SetImage(image);
  sprite->X = x;
  sprite->Y = y;
  sprite->SetZ(z);
  return sprite;
}

TBackgroundSprite* AddTiledBackground(TSpriteEngine& engine, const char* image) {
  auto* background = engine.Spawn<TBackgroundSprite>();
  background->Image = &engine.Pictures().Find(image);
  background->SetMapSize(1, 1);
  background->SetCell(0, 0, 0, false);
  background->Tile = true;
  background->Collidable = false;
  return background;
}

void TMainForm::AddMenuColumn() {
  const char* const items[] = {"Start Game_n", "Options_n", "High Score_n",
                               "Help_n",       "Visit Web Site_n", "Exit_n"};
  for (int row = 0; row < 6; ++row) AddImage(SpriteEngine, items[row], 514, 118 + 70 * row, 0);
  AddImage(SpriteEngine, "zyq_inactiv", 680, 530, 0);
  // Added last with the same Z, the background goes before everything else in the draw
  // order and so lies beneath the items, the logo and the panel.
  AddTiledBackground(SpriteEngine, "menu");
}

void TMainForm::MenuFrameBase(bool clear) {
  SpriteEngine.MoveAll(16);
  SpriteEngine.RemoveDead();  // chiefly the highlights killed by pointer moves
  if (clear) DXDraw.Fill(clBlack);
  SpriteEngine.DrawAll();
}

void TMainForm::WarpPointer(int dx, int dy) { DXDraw.WarpPointer(dx, dy); }

void BeginSubScreen(TMainForm& form, int warpX, int warpY) {
  // A click in the column leaves the pointer outside the panel, where its next move would
  // close the screen at once; so it is moved into the panel.
  if (form.MouseX > 512) form.WarpPointer(warpX, warpY);
  AddImage(form.SpriteEngine, "menuPodmenu", 17, 117, 0);
}
