#include "engine/object/Transform.hpp"

#include <algorithm>

#include "engine/object/GameObject.hpp"

namespace engine {
namespace {

Quaternion Conjugate(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }

Vector3 Divide(Vector3 a, Vector3 b) {
  return {b.x != 0.0f ? a.x / b.x : 0.0f, b.y != 0.0f ? a.y / b.y : 0.0f, b.z != 0.0f ? a.z / b.z : 0.0f};
}

}  // namespace

const std::shared_ptr<const void>& Transform::Lifetime() const { return owner_->Lifetime(); }

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(Vector3 world) { localPosition = parent_ ? parent_->InverseTransformPoint(world) : world; }

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation() : localRotation(); }

Vector3 Transform::eulerAngles() const {
  if (!parent_ || parent_->rotation() == Quaternion::Identity()) return localEulerAngles;
  return rotation().EulerAngles();
}

void Transform::SetEulerAngles(Vector3 degrees) {
  if (!parent_ || parent_->rotation() == Quaternion::Identity()) {
    localEulerAngles = degrees;
    return;
  }
  SetRotation(Quaternion::Euler(degrees));
}

void Transform::SetRotation(Quaternion world) {
  const Quaternion local = parent_ ? Conjugate(parent_->rotation()) * world : world;
  localEulerAngles = local == Quaternion::Identity() ? Vector3{} : local.EulerAngles();
}

Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale) : localScale;
}

void Transform::Translate(Vector3 delta) { SetPosition(position() + rotation().Rotate(delta)); }

Vector3 Transform::TransformPoint(Vector3 local) const {
  return position() + rotation().Rotate(Vector3::Scale(lossyScale(), local));
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  return Divide(Conjugate(rotation()).Rotate(world - position()), lossyScale());
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this || (newParent && newParent->IsChildOf(*this))) return;
  const Vector3 world = position();
  const Quaternion worldRotation = rotation();
  Detach();
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(world);
    if (rotation() != worldRotation) SetRotation(worldRotation);
  }
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

void Transform::Detach() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

}  // namespace engine
