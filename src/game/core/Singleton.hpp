#pragma once

#include "engine/object/Component.hpp"
#include "engine/object/GameObject.hpp"
#include "engine/object/KindRegistry.hpp"
#include "engine/object/Ref.hpp"
#include "engine/object/Scene.hpp"

namespace game {

// Base of the managers: one instance of each kind per scene. Components reach a manager through
// a reference they declare, which the scene data wires; Instance is how the scene data finds it.
template <class T>
class Singleton : public engine::Cloneable<T> {
 public:
  // Never fails: the scene's registered T, else its first T, else a new object named after the
  // kind holding one.
  static T& Instance(engine::Scene& scene) {
    engine::KindRegistry& registry = scene.registry();
    if (T* live = registry.Get<T>()) return *live;
    if (T* found = scene.FindFirstComponent<T>()) {
      registry.Set(found);
      return *found;
    }
    engine::GameObject& holder = scene.CreateObject({});
    T& created = holder.template AddComponent<T>();
    holder.name = created.ClassName();
    registry.Set(&created);
    return created;
  }

 protected:
  // The registration; a kind with an on-creation step of its own replaces it and stays unregistered
  // until the lookup finds it.
  void Awake() override {
    engine::KindRegistry& registry = this->scene().registry();
    T* registered = registry.Get<T>();
    if (registered && registered != this) {
      this->scene().Destroy(this->gameObject());
      return;
    }
    registry.Set(static_cast<T*>(this));
    this->gameObject().survivesSceneChange = true;
  }

  void OnDestroy() override {
    engine::KindRegistry& registry = this->scene().registry();
    if (registry.Get<T>() == this) registry.Set<T>(nullptr);
  }
};

}  // namespace game
