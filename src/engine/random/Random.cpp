/*
 * Steps a 64-bit state and scrambles each old value into a 32-bit number, which Range maps onto a
 * closed interval.
 */
#include "engine/random/Random.hpp"

namespace engine {

void Random::Seed(uint64_t seed) {
  state_ = 0;
  NextU32();
  state_ += seed;
  NextU32();
}

uint32_t Random::NextU32() {
  const uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + kIncrement;
  const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<uint32_t>(old >> 59u);
  // The rotation is 0 to 31; the mask turns a left shift of 32, undefined in C++, into 0.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int32_t Random::Range(int32_t min, int32_t max) {
  if (min >= max) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;  // 2 .. 2^32
  if (span == (1ULL << 32)) return static_cast<int32_t>(NextU32());
  // Lemire's multiply-and-reject: unbiased, and the same on every platform.
  const auto bound = static_cast<uint32_t>(span);
  // This is 2^32 mod bound: a span of 6 gives 4, so low halves 0 to 3 are redrawn.
  const uint32_t threshold = static_cast<uint32_t>(-bound) % bound;
  for (;;) {
    const uint64_t product = static_cast<uint64_t>(NextU32()) * bound;
    if (static_cast<uint32_t>(product) >= threshold) {
      return static_cast<int32_t>(static_cast<int64_t>(min) + static_cast<int64_t>(product >> 32));
    }
  }
}

}  // namespace engine
