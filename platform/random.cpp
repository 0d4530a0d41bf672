#include "platform/random.h"

#include <chrono>
#include <random>

namespace {

class TwisterRandom final : public RandomSource {
 public:
  TwisterRandom(bool fixed, uint32_t seed) : fixed_(fixed), engine_(seed) {}

  void Randomize() override {
    // A fixed seed stays fixed, so a seeded run is the same game every time.
    if (fixed_) return;
    auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    engine_.seed(static_cast<uint32_t>(now ^ (now >> 32)));
  }

  int RandInt(int n) override {
    if (n <= 0) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
  }

 private:
  bool fixed_;
  std::mt19937 engine_;
};

}  // namespace

std::unique_ptr<RandomSource> MakeRandomSource() {
  auto source = std::make_unique<TwisterRandom>(false, 0);
  source->Randomize();
  return source;
}

std::unique_ptr<RandomSource> MakeSeededRandomSource(uint32_t seed) {
  return std::make_unique<TwisterRandom>(true, seed);
}
