#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/object/Component.hpp"
#include "engine/object/Object.hpp"
#include "engine/object/Transform.hpp"

namespace engine {

class Collider2D;
class Physics2D;
class Scene;

// A named object of the scene: tag, layer, active flag, transform and components.
class GameObject : public Object {
 public:
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  GameObject(Scene& scene, std::string objectName);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject() override;

  Scene& scene() const { return *scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return active_; }
  // Active itself and under active parents; kept up to date as flags and parents change.
  bool activeInHierarchy() const { return activeInHierarchy_ && IsAlive(); }
  void SetActive(bool value);
  bool CompareTag(std::string_view other) const { return tag == other; }

  // Kept by Scene::ChangeScene (for root objects).
  bool survivesSceneChange = false;

  template <class T>
  T& AddComponent() {
    return static_cast<T&>(Attach(std::make_unique<T>()));
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* found = KindOf<T>(*c); found && found->IsAlive()) return found;
    }
    return nullptr;
  }
  // This object's first component of kind T, else its descendants' in depth-first order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* own = GetComponent<T>()) return own;
    for (int i = 0; i < transform_.childCount(); ++i) {
      if (auto* found = transform_.GetChild(i).gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // The component as a T, or null. A kind nothing derives from is told by its exact type, which
  // costs less than a search of the bases.
  template <class T>
  static T* KindOf(Component& component) {
    if constexpr (std::is_final_v<T>) {
      return typeid(component) == typeid(T) ? static_cast<T*>(&component) : nullptr;
    } else {
      return dynamic_cast<T*>(&component);
    }
  }

  Component& Attach(std::unique_ptr<Component> component);

 private:
  friend class Scene;
  friend class Transform;
  friend class Collider2D;
  friend class Physics2D;

  // Called by the transform: its world pose, or its parent, has changed.
  void OnMoved();
  void OnParentChanged();
  // Works out activeInHierarchy again here and below, after this object's flag or parent changed.
  void RefreshActivity();

  Scene* scene_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<Collider2D*> colliders_;  // attached and alive; physics keeps their world boxes
  bool active_ = true;
  bool activeInHierarchy_ = true;
};

}  // namespace engine
