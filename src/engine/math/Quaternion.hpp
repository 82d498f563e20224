#pragma once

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

  friend Quaternion operator*(Quaternion a, Quaternion b);
  Vector3 Rotate(Vector3 v) const;
  friend constexpr bool operator==(Quaternion a, Quaternion b) = default;
};

}  // namespace engine
