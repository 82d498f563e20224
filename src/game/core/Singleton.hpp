#pragma once

#include "engine/object/Component.hpp"
#include "engine/object/GameObject.hpp"
#include "engine/object/Ref.hpp"
#include "engine/object/Scene.hpp"

namespace game {

// Base of the managers: one instance of each kind, reached through Instance().
template <class T>
class Singleton : public engine::Cloneable<T> {
 public:
  // Never fails: finds the scene's first T, or makes an object named after the kind to hold one.
  static T& Instance() {
    if (T* live = instance.Get()) return *live;
    engine::Scene& scene = *engine::Scene::Current();
    if (T* found = scene.FindFirstComponent<T>()) {
      instance = found;
      return *found;
    }
    engine::GameObject& holder = scene.CreateObject({});
    T& created = holder.template AddComponent<T>();
    holder.name = created.ClassName();
    instance = &created;
    return created;
  }

 protected:
  // The registration; a kind with an on-creation step of its own replaces it and stays unregistered
  // until the lookup finds it.
  void Awake() override {
    T* registered = instance.Get();
    if (registered && registered != this) {
      this->scene().Destroy(this->gameObject());
      return;
    }
    instance = static_cast<T*>(this);
    this->gameObject().survivesSceneChange = true;
  }

  void OnDestroy() override {
    if (instance.Get() == this) instance = nullptr;
  }

 private:
  static inline engine::Ref<T> instance;
};

}  // namespace game
