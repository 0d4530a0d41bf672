#include "platform/random.h"

#include <random>

namespace {

class TwisterRandom final : public RandomSource {
 public:
  explicit TwisterRandom(uint32_t seed) : engine_(seed) {}

  // Reading the wall clock here would give every race frame draws that no replay could
  // repeat; the stream of the race's own seed already gives uniform draws.
  void Randomize() override {}

  int RandInt(int n) override {
    if (n <= 0) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
  }

  uint32_t NewSeed() override { return std::random_device{}(); }
  void Seed(uint32_t seed) override { engine_.seed(seed); }

 private:
  std::mt19937 engine_;
};

}  // namespace

std::unique_ptr<RandomSource> MakeRandomSource() {
  return std::make_unique<TwisterRandom>(std::random_device{}());
}

std::unique_ptr<RandomSource> MakeSeededRandomSource(uint32_t seed) {
  return std::make_unique<TwisterRandom>(seed);
}
