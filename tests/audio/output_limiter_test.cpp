// The output limiter on its own: quiet input passes with the make-up gain alone, input
// that would overshoot full scale bends under the ceiling, and the gain comes back once
// the peak has passed.
#include "platform/output_limiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kRate = 44100;

// A stereo sine of the given peak (relative to full scale), `seconds` long.
std::vector<int16_t> Sine(double peak, double seconds, double hz = 440) {
  std::vector<int16_t> s;
  for (int i = 0; i < static_cast<int>(seconds * kRate); ++i) {
    const auto v =
        static_cast<int16_t>(std::lround(peak * 32767 * std::sin(2 * M_PI * hz * i / kRate)));
    s.push_back(v);
    s.push_back(v);
  }
  return s;
}

double Peak(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
  int peak = 0;
  for (size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(int{s[i]}));
  return peak / 32767.0;
}

const double kMakeUp =
    std::pow(10.0, (OutputLimiter::kHeadroomDb - OutputLimiter::kQuietLossDb) / 20.0);

TEST(OutputLimiter, QuietInputGetsTheMakeUpGainOnly) {
  OutputLimiter limiter(kRate, 2);
  // Under the knee once made up: a sine at a tenth of the knee.
  const double in = OutputLimiter::kKnee / kMakeUp / 10;
  std::vector<int16_t> s = Sine(in, 0.5);
  limiter.Process(s.data(), s.size());
  EXPECT_NEAR(Peak(s), in * kMakeUp, 2.0 / 32767);
}

TEST(OutputLimiter, InputThatWouldOvershootStaysUnderTheCeiling) {
  struct Case {
    double peak;  // of the input, before the make-up gain
  } cases[] = {{0.2}, {0.4}, {1.0}};
  for (const Case& c : cases) {
    OutputLimiter limiter(kRate, 2);
    std::vector<int16_t> s = Sine(c.peak, 0.3);
    ASSERT_GT(c.peak * kMakeUp, OutputLimiter::kKnee);
    limiter.Process(s.data(), s.size());
    EXPECT_LT(Peak(s), OutputLimiter::kCeiling) << c.peak;
    // Bent, not crushed: a loud input still comes out above the knee.
    EXPECT_GT(Peak(s), OutputLimiter::kKnee) << c.peak;
  }
}

TEST(OutputLimiter, TheGainComesBackAfterAPeak) {
  OutputLimiter limiter(kRate, 2);
  const double quiet = OutputLimiter::kKnee / kMakeUp / 4;
  std::vector<int16_t> s = Sine(1.0, 0.1);
  const size_t loudEnd = s.size();
  std::vector<int16_t> tail = Sine(quiet, 1.5);
  s.insert(s.end(), tail.begin(), tail.end());
  limiter.Process(s.data(), s.size());
  // Just after the peak the quiet sine is still held down; a second later it is back.
  EXPECT_LT(Peak(s, loudEnd, loudEnd + kRate / 50), quiet * kMakeUp * 0.8);
  EXPECT_NEAR(Peak(s, s.size() - kRate / 5), quiet * kMakeUp, 0.01);
}

}  // namespace
