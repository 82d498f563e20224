#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

// Counts the player can push without bound (score, diamonds) stop at the largest number instead of
// wrapping round: a stored count at the top, from years of play or an edited settings file, must not
// turn negative on the next diamond.
constexpr int32_t SaturatingAdd(int32_t value, int32_t amount) {
  const int64_t sum = int64_t{value} + amount;
  return static_cast<int32_t>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace game
