#pragma once
// The uniform random source of the game. Tests seed it or script its draws.
#include <cstdint>
#include <memory>

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // Reseeds from the clock (the game does this at start and before some draws).
  virtual void Randomize() = 0;
  // A uniform integer from 0 to n - 1; 0 when n <= 0.
  virtual int RandInt(int n) = 0;
};

// A Mersenne twister; Randomize seeds it from the wall clock unless a fixed seed was given.
std::unique_ptr<RandomSource> MakeRandomSource();
std::unique_ptr<RandomSource> MakeSeededRandomSource(uint32_t seed);
