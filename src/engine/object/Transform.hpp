#pragma once

#include <memory>
#include <vector>

#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector.hpp"

namespace engine {

class GameObject;

// Position, rotation (Euler degrees) and scale of a scene object, relative to its parent.
// World values are composed through the parents on demand, so there is no cache to go stale.
class Transform {
 public:
  Vector3 localPosition;
  Vector3 localEulerAngles;
  Vector3 localScale = Vector3::One();

  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }
  const std::shared_ptr<const void>& Lifetime() const;

  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  Quaternion localRotation() const { return Quaternion::Euler(localEulerAngles); }
  // World Euler angles. Under an unrotated parent these are the local angles exactly as set.
  Vector3 eulerAngles() const;
  void SetEulerAngles(Vector3 degrees);
  void SetRotation(Quaternion world);
  Vector3 lossyScale() const;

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

 private:
  friend class Scene;
  void Detach();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
