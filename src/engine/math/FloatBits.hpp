#pragma once

#include <cstdint>
#include <cstring>

namespace engine {

// A float's bits and back. Copied rather than std::bit_cast: the phone build's standard library
// has no bit_cast yet.
inline uint32_t BitsOf(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

inline float FloatOf(uint32_t bits) {
  float value = 0.0f;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace engine
