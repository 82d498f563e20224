#pragma once

#include <array>
#include <cstddef>

#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector.hpp"
#include "engine/physics/Bounds2D.hpp"

namespace engine {

class Transform;

// World poses of transforms for the length of one query. Nothing can move while a ray cast runs
// or while contacts are gathered, so a parent's pose is composed once and its children share it.
class WorldPoses {
 public:
  struct Pose {
    Vector3 position;
    Vector3 scale = Vector3::One();
    Quaternion rotation;
    // A rotation that is none or a half turn about one axis only flips the signs of the other two
    // axes; applied as signs it gives the quaternion's exact results for much less work.
    Vector3 signs = Vector3::One();
    bool flipsOnly = true;

    Vector3 Rotate(Vector3 v) const { return flipsOnly ? Vector3::Scale(signs, v) : rotation.Rotate(v); }
    // Transform::TransformPoint of this pose.
    Vector3 TransformPoint(Vector3 local) const { return position + Rotate(Vector3::Scale(scale, local)); }
  };

  // The same arithmetic as Transform::position(), rotation() and lossyScale().
  Pose Of(const Transform& transform);
  // The world box around a rectangle given in the transform's own axes: its four corners go
  // through the world rotation and scale, so a half turn or a mirror stays exact.
  Bounds2D BoxAround(const Transform& transform, Vector2 localCenter, Vector2 localSize);
  // Starts a new query: poses kept from before may have moved since.
  void Forget() {
    used_ = 0;
    next_ = 0;
  }

 private:
  const Pose& ParentPose(const Transform& parent);

  static constexpr size_t kSlots = 8;
  std::array<const Transform*, kSlots> keys_{};
  std::array<Pose, kSlots> poses_;
  size_t used_ = 0;
  size_t next_ = 0;  // the slot to reuse once all are taken
};

}  // namespace engine
