#pragma once
// Pieces that the menu screens' enter handlers share: static pictures, the tiled
// background, the sub-screen panel and the pointer warp into it.
#include "platform/sprite_engine.h"

class TMainForm;

// A plain picture at (x, y) with its order; its size is the picture's.
TImageSprite* AddImage(TSpriteEngine& engine, const char* image, double x, double y, int z);
// A picture repeated over the whole surface, at Z 0, out of every collision test.
TBackgroundSprite* AddTiledBackground(TSpriteEngine& engine, const char* image);
// The first steps of every sub-screen: the pointer warp (when the pointer was last seen in
// the menu column right of the panel) and then the panel itself.
void BeginSubScreen(TMainForm& form, int warpX, int warpY);
