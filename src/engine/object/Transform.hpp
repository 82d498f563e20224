#pragma once

#include <memory>
#include <vector>

#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector.hpp"

namespace engine {

class ChildWatch;
class GameObject;

// Position, rotation (Euler degrees) and scale of a scene object, relative to its parent.
// The world pose is composed through the parents when first read and kept until this transform
// or one above it changes; the setters tell the transforms below that theirs must be made again.
class Transform {
 public:
  // Read-only views of the local values; change them with the setters.
  const Vector3& localPosition = localPosition_;
  const Vector3& localEulerAngles = localEulerAngles_;
  const Vector3& localScale = localScale_;

  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }
  const std::shared_ptr<const void>& Lifetime() const;

  void SetLocalPosition(Vector3 value);
  void SetLocalEulerAngles(Vector3 value);
  void SetLocalScale(Vector3 value);

  Vector3 position() const { return World().position; }
  void SetPosition(Vector3 world);
  Quaternion rotation() const { return World().rotation; }
  Quaternion localRotation() const { return localRotation_; }
  // World Euler angles. Under an unrotated parent these are the local angles exactly as set.
  Vector3 eulerAngles() const;
  void SetEulerAngles(Vector3 degrees);
  void SetRotation(Quaternion world);
  Vector3 lossyScale() const { return World().scale; }

  // Moves by `delta` measured in this object's own axes.
  void Translate(Vector3 delta);
  Vector3 up() const { return rotation().Rotate({0.0f, 1.0f, 0.0f}); }
  Vector3 right() const { return rotation().Rotate({1.0f, 0.0f, 0.0f}); }
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  Transform* parent() const { return parent_; }
  // Re-parents, keeping the world position when asked (the default), else the local values.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform& GetChild(int index) const { return *children_.at(static_cast<size_t>(index)); }
  int GetSiblingIndex() const;
  bool IsChildOf(const Transform& ancestor) const;
  // The one watch told of changes among this transform's children (null: none). A pose is told
  // once between two reads of it, so the watch must read each child it is told of.
  void SetChildWatch(ChildWatch* watch) { childWatch_ = watch; }
  ChildWatch* childWatch() const { return childWatch_; }

 private:
  friend class GameObject;
  friend class Scene;

  struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::One();
  };
  const Pose& World() const { return stale_ ? Compose() : world_; }
  const Pose& Compose() const;
  // This transform's world pose, and so those of all below it, must be made again.
  void Moved();
  void Detach();
  void TellParentOfChange() const;

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  ChildWatch* childWatch_ = nullptr;
  Vector3 localPosition_;
  Vector3 localEulerAngles_;
  Vector3 localScale_ = Vector3::One();
  Quaternion localRotation_;  // Quaternion::Euler of the local angles, made when they are set
  // A transform whose pose is stale has only stale ones below it, so marking stops at one.
  mutable Pose world_;
  mutable bool stale_ = true;
};

}  // namespace engine
