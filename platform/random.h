#pragma once
// The uniform random source of the game. Tests seed it or script its draws.
#include <cstdint>
#include <memory>

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // The re-seed the game asks for at start and before the draws of every race frame. Once
  // a race has seeded the source it keeps its stream: a race is then the same race every
  // time it is given the same seed and the same inputs.
  virtual void Randomize() = 0;
  // A uniform integer from 0 to n - 1; 0 when n <= 0.
  virtual int RandInt(int n) = 0;
  // A fresh seed for a race, taken without using up a draw.
  virtual uint32_t NewSeed() = 0;
  // Restarts the draws as the stream of `seed`.
  virtual void Seed(uint32_t seed) = 0;
};

// A Mersenne twister seeded from the system's entropy; Randomize does nothing more.
std::unique_ptr<RandomSource> MakeRandomSource();
// The same generator, starting as the stream of `seed`.
std::unique_ptr<RandomSource> MakeSeededRandomSource(uint32_t seed);
