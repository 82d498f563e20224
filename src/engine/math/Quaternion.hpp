#pragma once

#include <cstdint>

#include "engine/math/FloatBits.hpp"
#include "engine/math/Vector.hpp"

namespace engine {

// Rotation as a unit quaternion. Euler angles are in degrees and compose as the scene editor
// shows them: z first, then x, then y. Half turns are exact, so a lane flip (a half turn about
// x) maps y to exactly -y.
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  static constexpr Quaternion Identity() { return {}; }
  static Quaternion Euler(Vector3 degrees);
  Vector3 EulerAngles() const;

  // Most objects are unturned, and the identity's products add only zeros to the other side,
  // which leave it as it is: such products are skipped, to the bit.
  friend Quaternion operator*(Quaternion a, Quaternion b) {
    if (b.IsExactIdentity() && PassesUnchanged(a)) return a;
    if (a.IsExactIdentity() && PassesUnchanged(b)) return b;
    return Product(a, b);
  }
  Vector3 Rotate(Vector3 v) const {
    if (IsExactIdentity() && PassesUnchanged(v.x) && PassesUnchanged(v.y) && PassesUnchanged(v.z)) return v;
    return Turn(v);
  }
  friend constexpr bool operator==(Quaternion a, Quaternion b) = default;

 private:
  // Every zero a positive one.
  bool IsExactIdentity() const { return (BitsOf(x) | BitsOf(y) | BitsOf(z)) == 0 && w == 1.0f; }
  // A finite number other than -0: adding or taking away a zero of either sign leaves it as it
  // is, and times zero it gives a zero.
  static bool PassesUnchanged(float v) {
    const uint32_t bits = BitsOf(v);
    return bits != 0x80000000u && (bits & 0x7f800000u) != 0x7f800000u;
  }
  static bool PassesUnchanged(Quaternion q) {
    return PassesUnchanged(q.x) && PassesUnchanged(q.y) && PassesUnchanged(q.z) && PassesUnchanged(q.w);
  }
  static Quaternion Product(Quaternion a, Quaternion b);
  Vector3 Turn(Vector3 v) const;
};

}  // namespace engine
