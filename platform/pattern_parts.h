#pragma once
// Splits the patterns of a picture with transparent pixels into the parts worth drawing:
// opaque stretches are copied, the rest of the visible pixels blended, and wide fully
// transparent stretches (most of the dashboard, for one) not drawn at all.
#include <cstdint>
#include <vector>

#include "platform/picture_list.h"

// pixels: ARGB8888, pitch in pixels; the patterns lie left to right, each width x height.
// Empty when no pattern saves enough to pay for drawing it in several calls.
std::vector<TPatternParts> SplitPatterns(const uint32_t* pixels, int pitch, int width, int height,
                                         int count);
