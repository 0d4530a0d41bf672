#pragma once
// Text on the back buffer as the screens write it: one block at a time, in the game's font
// with a clear brush (the picture behind shows between the glyphs), black unless a screen
// says otherwise, sized in points; each line placed by its top-left corner.
#include <cmath>
#include <string>

#include "app/rounding.h"
#include "platform/canvas.h"
#include "platform/display.h"

class TTextBlock {
 public:
  TTextBlock(Display& display, const std::string& fontName, int size, TColor color = clBlack)
      : canvas_(display.GetCanvas()) {
    canvas_.BrushClear = true;
    canvas_.Font = TFontSpec{fontName, size, color};
  }
  void SetSize(int size) { canvas_.Font.Size = size; }
  void SetColor(TColor color) { canvas_.Font.Color = color; }
  void SetEdge(TTextEdge edge) { canvas_.Font.Edge = edge; }
  void Out(int x, int y, const std::string& text) { canvas_.TextOut(x, y, text); }
  int Width(const std::string& text) { return canvas_.TextWidth(text); }

 private:
  Canvas& canvas_;
};

