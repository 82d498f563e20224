#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/math/FloatBits.hpp"

namespace engine {

// The float next to x towards +infinity (NextUp) or -infinity (NextDown), as std::nextafter
// gives it, without the library call: a step of one in the bits, away from or towards zero.
inline float NextUp(float x) {
  if (std::isnan(x) || x == std::numeric_limits<float>::infinity()) return x + x;
  if (x == 0.0f) return std::numeric_limits<float>::denorm_min();
  const uint32_t bits = BitsOf(x);
  return FloatOf(x > 0.0f ? bits + 1 : bits - 1);
}

inline float NextDown(float x) { return -NextUp(-x); }

}  // namespace engine
