#include "platform/output_limiter.h"

#include <algorithm>
#include <cmath>

OutputLimiter::OutputLimiter(int rate, int channels)
    : channels_(channels),
      makeUp_(std::pow(10.0, (kHeadroomDb - kQuietLossDb) / 20.0)),
      release_(std::exp(-1.0 / (kReleaseSeconds * rate))) {}

void OutputLimiter::Process(int16_t* samples, size_t count) {
  constexpr double kFull = 32768.0;
  for (size_t frame = 0; frame + channels_ <= count; frame += channels_) {
    // One gain for all channels of a frame, so the stereo image does not wander.
    double peak = 0;
    for (int c = 0; c < channels_; ++c)
      peak = std::max(peak, std::abs(samples[frame + c] * makeUp_ / kFull));
    // The envelope jumps to every new peak at once (nothing overshoots) and falls back
    // slowly, so the gain recovers without pumping.
    envelope_ = std::max(peak, envelope_ * release_);
    double gain = makeUp_;
    if (envelope_ > kKnee) {
      // Above the knee the level follows a curve that leaves the straight line with the
      // same slope and approaches the ceiling without reaching it.
      const double span = kCeiling - kKnee;
      const double limited = kKnee + span * std::tanh((envelope_ - kKnee) / span);
      gain *= limited / envelope_;
    }
    for (int c = 0; c < channels_; ++c) {
      const double out = std::round(samples[frame + c] * gain);
      samples[frame + c] =
          static_cast<int16_t>(std::clamp(out, -kFull * kCeiling, kFull * kCeiling));
    }
  }
}
