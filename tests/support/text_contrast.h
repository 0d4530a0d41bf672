#pragma once
// The contrast of a text against what lies around it on a rendered frame, as the eye meets
// it at the glyphs' edges: the mean relative luminance of the glyphs' solid pixels against
// that of the pixels just outside them (the first ring of pixels the glyphs do not touch),
// as a ratio (lighter + 0.05) / (darker + 0.05). 4.5 is the usual floor for readable text.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/display.h"

namespace text_contrast {

// Relative luminance of an 0xRRGGBB colour (sRGB channels made linear).
inline double Luminance(uint32_t rgb) {
  auto channel = [](uint32_t c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(rgb >> 16 & 0xFF) + 0.7152 * channel(rgb >> 8 & 0xFF) +
         0.0722 * channel(rgb & 0xFF);
}

struct Measure {
  double ratio = 0;
  double text = 0, around = 0;  // mean relative luminances
  int solid = 0;                // glyph pixels measured
  int ring = 0;                 // surrounding pixels measured
};

// `frame` is the screen as shown; `glyphs` the same text alone, white on black, with no rim
// (its red channel is the glyphs' coverage of each pixel).
inline Measure Contrast(const std::vector<uint32_t>& frame, const std::vector<uint32_t>& glyphs) {
  const int w = Display::SurfaceWidth, h = Display::SurfaceHeight;
  auto coverage = [&](int x, int y) { return static_cast<int>(glyphs[y * w + x] >> 16 & 0xFF); };
  double solidSum = 0, ringSum = 0;
  Measure m;
  for (int y = 1; y + 1 < h; ++y)
    for (int x = 1; x + 1 < w; ++x) {
      const int c = coverage(x, y);
      if (c >= 250) {
        solidSum += Luminance(frame[y * w + x]);
        ++m.solid;
      } else if (c == 0) {
        bool touches = false;
        for (int dy = -1; dy <= 1 && !touches; ++dy)
          for (int dx = -1; dx <= 1 && !touches; ++dx) touches = coverage(x + dx, y + dy) > 0;
        if (touches) {
          ringSum += Luminance(frame[y * w + x]);
          ++m.ring;
        }
      }
    }
  if (m.solid == 0 || m.ring == 0) return m;
  m.text = solidSum / m.solid;
  m.around = ringSum / m.ring;
  m.ratio = (std::max(m.text, m.around) + 0.05) / (std::min(m.text, m.around) + 0.05);
  return m;
}

}  // namespace text_contrast
