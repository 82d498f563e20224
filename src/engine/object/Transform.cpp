/*
 * Keeps a scene object's local pose and derives its world pose on demand. A setter that changes a
 * local value goes through Moved(), which marks this transform and those below it stale and tells
 * the parent's child watch and the owner; the next read composes the pose again, parents first.
 * World-space setters convert their value into the parent's space and end in the local setters, so
 * they share the same marking.
 */
#include "engine/object/Transform.hpp"

#include <algorithm>
#include <cstring>

#include "engine/object/ChildWatch.hpp"
#include "engine/object/GameObject.hpp"

namespace engine {
namespace {

// Equals the inverse rotation only for a quaternion of unit length.
Quaternion Conjugate(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }

// An axis with zero scale gives 0 instead of an infinity or NaN, as no local value could be
// recovered there.
Vector3 Divide(Vector3 a, Vector3 b) {
  return {b.x != 0.0f ? a.x / b.x : 0.0f, b.y != 0.0f ? a.y / b.y : 0.0f, b.z != 0.0f ? a.z / b.z : 0.0f};
}

// Compared bit for bit: setting -0 over 0 is a change, as it can change what the pose comes to.
bool Same(Vector3 a, Vector3 b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; }

}  // namespace

const std::shared_ptr<const void>& Transform::Lifetime() const { return owner_->Lifetime(); }

void Transform::SetLocalPosition(Vector3 value) {
  if (Same(value, localPosition_)) return;
  localPosition_ = value;
  Moved();
}

void Transform::SetLocalEulerAngles(Vector3 value) {
  // The angles are compared, not the rotation, so 360 set over 0 is still stored as a change.
  if (Same(value, localEulerAngles_)) return;
  localEulerAngles_ = value;
  localRotation_ = Quaternion::Euler(value);
  Moved();
}

void Transform::SetLocalScale(Vector3 value) {
  if (Same(value, localScale_)) return;
  localScale_ = value;
  Moved();
}

// Composed as parent position + parent rotation applied to (parent scale times the local
// position), parent rotation times the local one, parent scale times the local one.
const Transform::Pose& Transform::Compose() const {
  if (parent_) {
    // World() first composes a stale parent, so a fresh pose never sits below a stale one, which
    // Moved() relies on.
    const Pose& up = parent_->World();
    world_.position = up.position + up.rotation.Rotate(Vector3::Scale(up.scale, localPosition_));
    world_.rotation = up.rotation * localRotation();
    world_.scale = Vector3::Scale(up.scale, localScale_);
  } else {
    world_ = {localPosition_, localRotation(), localScale_};
  }
  stale_ = false;
  return world_;
}

void Transform::Moved() {
  if (stale_) return;
  // Marked before the calls below, so a callback that reads the pose gets the new one.
  stale_ = true;
  TellParentOfChange();
  owner_->OnMoved();
  for (Transform* child : children_) child->Moved();
}

void Transform::SetPosition(Vector3 world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Vector3 Transform::eulerAngles() const {
  if (!parent_ || parent_->rotation() == Quaternion::Identity()) return localEulerAngles_;
  return rotation().EulerAngles();
}

void Transform::SetEulerAngles(Vector3 degrees) {
  if (!parent_ || parent_->rotation() == Quaternion::Identity()) {
    SetLocalEulerAngles(degrees);
    return;
  }
  SetRotation(Quaternion::Euler(degrees));
}

void Transform::SetRotation(Quaternion world) {
  const Quaternion local = parent_ ? Conjugate(parent_->rotation()) * world : world;
  SetLocalEulerAngles(local == Quaternion::Identity() ? Vector3{} : local.EulerAngles());
}

void Transform::Translate(Vector3 delta) { SetPosition(position() + rotation().Rotate(delta)); }

Vector3 Transform::TransformPoint(Vector3 local) const {
  const Pose& pose = World();
  return pose.position + pose.rotation.Rotate(Vector3::Scale(pose.scale, local));
}

// Undoes TransformPoint in reverse order: unrotated at x 4 with scale 2, world x 10 gives (10 - 4)
// / 2 = 3.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Pose& pose = World();
  return Divide(Conjugate(pose.rotation).Rotate(world - pose.position), pose.scale);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  // Taking a descendant as parent would close a loop, and Compose() would never reach a root.
  if (newParent == parent_ || newParent == this || (newParent && newParent->IsChildOf(*this))) return;
  // Read while the old parent still applies; the read also clears the stale mark, without which
  // Moved() below would return early.
  const Vector3 world = position();
  const Quaternion worldRotation = rotation();
  Detach();
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (parent_ && parent_->childWatch_) parent_->childWatch_->ChildrenChanged();
  Moved();
  owner_->OnParentChanged();
  if (worldPositionStays) {
    SetPosition(world);
    // Skipped when the rotation already matches, which spares the local angles a conversion
    // through a quaternion. World scale is not preserved.
    if (rotation() != worldRotation) SetRotation(worldRotation);
  }
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // Starts at this transform, so it counts as a child of itself.
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

void Transform::Detach() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  // The remaining siblings keep their order, and so their relative indices.
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  if (parent_->childWatch_) parent_->childWatch_->ChildrenChanged();
  parent_ = nullptr;
}

void Transform::TellParentOfChange() const {
  if (parent_ && parent_->childWatch_) parent_->childWatch_->ChildChanged(*this);
}

}  // namespace engine
