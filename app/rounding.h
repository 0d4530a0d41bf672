#pragma once
// The game's rounding of reals to whole numbers: halves go to the even neighbour
// (62.5 -> 62, 63.5 -> 64, 39062.5 -> 39062), whatever the floating-point rounding mode.
#include <cmath>
#include <cstdint>

inline int32_t RoundToEven(double value) {
  double whole = std::floor(value);
  double rest = value - whole;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  return static_cast<int32_t>(whole);
}
