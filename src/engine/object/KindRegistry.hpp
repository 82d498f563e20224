#pragma once

#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"

namespace engine {

// The one registered component of each kind a scene keeps one of (a game's managers). A destroyed
// one reads as not registered.
class KindRegistry {
 public:
  template <class T>
  T* Get() const {
    const auto found = slots_.find(typeid(T));
    return found == slots_.end() ? nullptr : static_cast<T*>(found->second.Get());
  }
  template <class T>
  void Set(T* instance) {
    slots_[typeid(T)] = Ref<Component>(instance);
  }

 private:
  std::unordered_map<std::type_index, Ref<Component>> slots_;
};

}  // namespace engine
