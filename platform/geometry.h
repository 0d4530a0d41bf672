#pragma once
#include <cstdint>

// A rectangle of whole pixels: Left and Top inside, Right and Bottom just outside.
struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  // True when the two rectangles share at least one pixel; a shared edge is not enough.
  bool Overlaps(const TRect& o) const {
    return Left < o.Right && o.Left < Right && Top < o.Bottom && o.Top < Bottom;
  }
  // True when every pixel of o lies in this rectangle.
  bool Contains(const TRect& o) const {
    return Left <= o.Left && Top <= o.Top && o.Right <= Right && o.Bottom <= Bottom;
  }
  bool operator==(const TRect&) const = default;
};

// 0xRRGGBB, as the game writes its colours.
using TColor = uint32_t;
constexpr TColor clBlack = 0x000000, clWhite = 0xFFFFFF, clSilver = 0xC0C0C0,
                 clYellow = 0xFFFF00;
