#include "engine/physics/WorldPoses.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/object/Transform.hpp"

namespace engine {
namespace {

// Compares exactly, with no tolerance, so a rotation slightly off a half turn keeps the full
// quaternion path. Absolute values are used because q and -q are the same rotation: (0, 0, -1, 0)
// is a half turn about z and gives signs (-1, -1, 1). When the answer is false, signs is left as
// it was.
bool AsAxisFlips(Quaternion q, Vector3& signs) {
  const float ax = std::abs(q.x), ay = std::abs(q.y), az = std::abs(q.z), aw = std::abs(q.w);
  if (aw == 1.0f && ax == 0.0f && ay == 0.0f && az == 0.0f) {
    signs = {1.0f, 1.0f, 1.0f};
  } else if (aw == 0.0f && ax == 1.0f && ay == 0.0f && az == 0.0f) {
    signs = {1.0f, -1.0f, -1.0f};
  } else if (aw == 0.0f && ax == 0.0f && ay == 1.0f && az == 0.0f) {
    signs = {-1.0f, 1.0f, -1.0f};
  } else if (aw == 0.0f && ax == 0.0f && ay == 0.0f && az == 1.0f) {
    signs = {-1.0f, -1.0f, 1.0f};
  } else {
    return false;
  }
  return true;
}

}  // namespace

WorldPoses::Pose WorldPoses::Of(const Transform& transform) {
  Pose pose;
  if (const Transform* parent = transform.parent()) {
    const Pose& up = ParentPose(*parent);
    // Copying the whole pose also hands down rotation, signs and flipsOnly, which an unturned
    // child keeps.
    pose = up;
    pose.position = up.TransformPoint(transform.localPosition);
    pose.scale = Vector3::Scale(up.scale, transform.localScale);
  } else {
    pose.position = transform.localPosition;
    pose.scale = transform.localScale;
  }
  // An unturned level leaves the rotation as it was, as multiplying by the identity would.
  if (transform.localEulerAngles != Vector3{}) {
    pose.rotation = pose.rotation * transform.localRotation();
    pose.flipsOnly = AsAxisFlips(pose.rotation, pose.signs);
  }
  return pose;
}

const WorldPoses::Pose& WorldPoses::ParentPose(const Transform& parent) {
  for (size_t i = 0; i < used_; ++i) {
    if (keys_[i] == &parent) return poses_[i];
  }
  // Of can recurse into this method and fill slots itself, so the slot is chosen only once it has
  // returned.
  const Pose pose = Of(parent);
  size_t slot = used_;
  if (used_ < kSlots) {
    ++used_;
  } else {
    slot = next_;
    // Slots are reused in turn: the ninth parent replaces slot 0, the tenth slot 1, and after slot
    // 7 it starts again at 0.
    next_ = (next_ + 1) % kSlots;
  }
  keys_[slot] = &parent;
  poses_[slot] = pose;
  return poses_[slot];
}

Bounds2D WorldPoses::BoxAround(const Transform& transform, Vector2 localCenter, Vector2 localSize) {
  const Vector2 half = localSize * 0.5f;
  const Vector2 low = {localCenter.x - half.x, localCenter.y - half.y};
  const Vector2 high = {localCenter.x + half.x, localCenter.y + half.y};

  const Transform* parent = transform.parent();
  const Pose* up = parent ? &ParentPose(*parent) : nullptr;
  // A level turned by a half turn about one axis (the figure on the top lane) flips axes too: the
  // product of two flips is the flip of their signs' product, exactly.
  Vector3 ownSigns = Vector3::One();
  const bool ownFlipsOnly = transform.localEulerAngles == Vector3{} || AsAxisFlips(transform.localRotation(), ownSigns);
  if (ownFlipsOnly && (!up || up->flipsOnly)) {
    // The usual case: the rotation only flips axes, so each world axis depends on one local axis
    // and two corners settle it. Same arithmetic as Pose::TransformPoint, one axis at a time.
    Vector2 position = transform.localPosition.XY();
    Vector2 scale = transform.localScale.XY();
    Vector2 sign = ownSigns.XY();
    if (up) {
      position = {up->position.x + up->signs.x * (up->scale.x * position.x),
                  up->position.y + up->signs.y * (up->scale.y * position.y)};
      scale = {up->scale.x * scale.x, up->scale.y * scale.y};
      sign = {up->signs.x * sign.x, up->signs.y * sign.y};
    }
    const Vector2 a{position.x + sign.x * (scale.x * low.x), position.y + sign.y * (scale.y * low.y)};
    const Vector2 b{position.x + sign.x * (scale.x * high.x), position.y + sign.y * (scale.y * high.y)};
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
  }

  const Pose pose = Of(transform);
  constexpr float kInf = std::numeric_limits<float>::infinity();
  Bounds2D box{{kInf, kInf}, {-kInf, -kInf}};
  for (const Vector2 corner : {low, Vector2{high.x, low.y}, Vector2{low.x, high.y}, high}) {
    const Vector3 world = pose.TransformPoint({corner.x, corner.y, 0.0f});
    box.min = {std::min(box.min.x, world.x), std::min(box.min.y, world.y)};
    box.max = {std::max(box.max.x, world.x), std::max(box.max.y, world.y)};
  }
  return box;
}

}  // namespace engine
