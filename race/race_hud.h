#pragma once
// The head-up display of the race: the numbers beside the dashboard pictures and the two
// banners, written over every sprite at the end of each race frame.
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/geometry.h"

class TMainForm;

struct THudLine {
  int X = 0;  // the line's centre when Centred, else its left edge
  int Y = 0;
  bool Centred = false;
  int Size = 0;
  TColor Color = clBlack;
  TTextEdge Edge;  // the rim that keeps the text readable over any picture
  std::string Text;
};

// The lines to write in this frame, in the order they are written.
std::vector<THudLine> HudLines(const TMainForm& form);
// Writes them in the surface text convention (clear brush, the game's font).
void WriteHudLines(Canvas& canvas, const std::string& fontName, const std::vector<THudLine>& lines);
