#pragma once

#include <cstdint>

namespace engine {

// The seeded random source of the game: PCG32 with its own bounded mapping, so the same seed
// gives the same numbers with every compiler and standard library.
class Random {
 public:
  explicit Random(uint64_t seed = 0) { Seed(seed); }

  void Seed(uint64_t seed);
  uint32_t NextU32();
  // Uniform integer in the closed range [min, max]; min > max gives min.
  int32_t Range(int32_t min, int32_t max);

 private:
  uint64_t state_ = 0;
  static constexpr uint64_t kIncrement = 1442695040888963407ULL;
};

}  // namespace engine
