#include "platform/pattern_parts.h"

#include <algorithm>

namespace {

// Rows are classed in bands of this height, so that a shaped picture gives a few parts,
// not a few per row.
constexpr int kBandRows = 8;
// An opaque stretch narrower than this is blended with its neighbours, and a transparent
// one narrower than this too: another call would cost more than the pixels it saves.
constexpr int kMinCopy = 16, kMinSkip = 16;
// A pattern is drawn in parts only when they leave out at least this share of its pixels
// (counting a copied pixel as half a blended one) and this many pixels per part.
constexpr double kMinSavedShare = 0.15;
constexpr int kMinSavedPerPart = 400;

enum TClass : uint8_t { Transparent, Opaque, Mixed };

struct TRun {
  int From, To;  // columns, To just past the last
  TClass Class;
  bool operator==(const TRun&) const = default;
};

// The runs of one band: each column is opaque or transparent only if it is so on every row.
std::vector<TRun> BandRuns(const uint32_t* pixels, int pitch, int left, int width, int top,
                           int bottom) {
  std::vector<TRun> runs;
  for (int x = 0; x < width; ++x) {
    bool allOpaque = true, allClear = true;
    for (int y = top; y < bottom; ++y) {
      const uint32_t alpha = pixels[static_cast<size_t>(y) * pitch + left + x] >> 24;
      allOpaque = allOpaque && alpha == 0xFF;
      allClear = allClear && alpha == 0;
    }
    TClass c = allOpaque ? Opaque : allClear ? Transparent : Mixed;
    if (!runs.empty() && runs.back().Class == c)
      runs.back().To = x + 1;
    else
      runs.push_back({x, x + 1, c});
  }
  // Narrow stretches join the blend, and neighbouring blends become one.
  for (TRun& r : runs) {
    const int w = r.To - r.From;
    const bool edge = r.From == 0 || r.To == width;
    if ((r.Class == Opaque && w < kMinCopy) || (r.Class == Transparent && w < kMinSkip && !edge))
      r.Class = Mixed;
  }
  std::vector<TRun> merged;
  for (const TRun& r : runs) {
    if (!merged.empty() && merged.back().Class == r.Class)
      merged.back().To = r.To;
    else
      merged.push_back(r);
  }
  return merged;
}

TPatternParts SplitPattern(const uint32_t* pixels, int pitch, int left, int width, int height,
                           double& saved) {
  TPatternParts parts;
  std::vector<TRun> previous;
  size_t bandStart = 0;  // the first part of the band the next one may extend
  for (int top = 0; top < height; top += kBandRows) {
    const int bottom = std::min(top + kBandRows, height);
    std::vector<TRun> runs = BandRuns(pixels, pitch, left, width, top, bottom);
    if (runs == previous) {
      for (size_t i = bandStart; i < parts.size(); ++i) parts[i].Rect.Bottom = bottom;
    } else {
      bandStart = parts.size();
      for (const TRun& r : runs)
        if (r.Class != Transparent)
          parts.push_back({TRect{r.From, top, r.To, bottom}, r.Class == Opaque});
    }
    for (const TRun& r : runs) {
      const double pixelsOfRun = static_cast<double>(r.To - r.From) * (bottom - top);
      if (r.Class == Transparent) saved += pixelsOfRun;
      if (r.Class == Opaque) saved += pixelsOfRun / 2;
    }
    previous = std::move(runs);
  }
  return parts;
}

}  // namespace

std::vector<TPatternParts> SplitPatterns(const uint32_t* pixels, int pitch, int width, int height,
                                         int count) {
  std::vector<TPatternParts> patterns;
  double saved = 0;
  size_t partCount = 0;
  for (int p = 0; p < count; ++p) {
    patterns.push_back(SplitPattern(pixels, pitch, p * width, width, height, saved));
    partCount += patterns.back().size();
  }
  const double area = static_cast<double>(width) * height * count;
  if (saved < kMinSavedShare * area || saved < kMinSavedPerPart * static_cast<double>(partCount))
    return {};
  return patterns;
}
