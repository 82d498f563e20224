#pragma once

#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/object/Component.hpp"
#include "engine/object/GameObject.hpp"
#include "engine/object/Ref.hpp"
#include "engine/object/Transform.hpp"

namespace engine {

// While a template is copied: which original object, transform and component became which copy.
// Components call Remap on each reference they hold; a reference to something outside the copied
// tree is left as it is.
class CloneMap {
 public:
  void AddObject(const GameObject& original, GameObject& copy) {
    objects_[&original] = &copy;
    transforms_[&original.transform()] = &copy.transform();
  }
  void AddComponent(const Component& original, Component& copy) { components_[&original] = &copy; }

  template <class T>
  void Remap(Ref<T>& ref) const {
    T* target = ref.Get();
    if (!target) return;
    if constexpr (std::is_same_v<std::remove_const_t<T>, Transform>) {
      if (auto it = transforms_.find(target); it != transforms_.end()) ref = Ref<T>(it->second);
    } else if constexpr (std::is_same_v<std::remove_const_t<T>, GameObject>) {
      if (auto it = objects_.find(target); it != objects_.end()) ref = Ref<T>(it->second);
    } else {
      static_assert(std::is_base_of_v<Component, T>, "references point at objects, transforms or components");
      if (auto it = components_.find(static_cast<const Component*>(target)); it != components_.end()) {
        ref = Ref<T>(dynamic_cast<T*>(it->second));
      }
    }
  }
  template <class T>
  void Remap(std::vector<Ref<T>>& refs) const {
    for (auto& ref : refs) Remap(ref);
  }

 private:
  std::unordered_map<const GameObject*, GameObject*> objects_;
  std::unordered_map<const Transform*, Transform*> transforms_;
  std::unordered_map<const Component*, Component*> components_;
};

}  // namespace engine
