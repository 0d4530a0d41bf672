#pragma once
// The last stage of the mix: the summed output comes in with headroom (every effect and
// the music are mixed well under full scale, so their sum does not saturate), is brought
// back up by a make-up gain, and passes a soft-knee peak limiter that never lets a sample
// reach its ceiling. Quiet parts pass with the make-up gain alone; loud ones bend smoothly
// towards the ceiling instead of clipping.
#include <cstddef>
#include <cstdint>

class OutputLimiter {
 public:
  // The headroom the mixer leaves (in the channels' volume and the music's gain), and how
  // much quieter than their own level the sounds come out once made up again: 2 dB, a
  // margin that keeps the knee away from the music's ordinary peaks.
  static constexpr double kHeadroomDb = 12.0;
  static constexpr double kQuietLossDb = 2.0;
  // Levels relative to full scale: the limiter starts bending at the knee and never
  // reaches the ceiling (-1.5 dBFS).
  static constexpr double kKnee = 0.5;
  static constexpr double kCeiling = 0.8414;
  // How fast the gain returns after a peak, in seconds (an exponential time constant).
  static constexpr double kReleaseSeconds = 0.15;

  explicit OutputLimiter(int rate, int channels);

  // Processes interleaved 16-bit frames in place.
  void Process(int16_t* samples, size_t count);

 private:
  int channels_;
  double makeUp_;
  double release_;
  double envelope_ = 0;  // the peak level the gain is set by, decaying after each peak
};
