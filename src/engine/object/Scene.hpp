#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/input/Keyboard.hpp"
#include "engine/log/SceneLog.hpp"
#include "engine/object/GameObject.hpp"
#include "engine/object/KindRegistry.hpp"
#include "engine/object/LayerNames.hpp"
#include "engine/object/PlatformPorts.hpp"
#include "engine/object/Ref.hpp"
#include "engine/object/StepList.hpp"
#include "engine/random/Random.hpp"
#include "engine/render/Screen.hpp"
#include "engine/services/StorePage.hpp"
#include "engine/storage/Durability.hpp"
#include "engine/time/DelayedCalls.hpp"
#include "engine/time/RoutineRunner.hpp"

namespace engine {

class Animators;
class AudioOut;
class Camera;
class Physics2D;
class Services;
class SettingsStore;
class UiControls;

// Scene data that left a required reference of a component empty; what() names every one.
class SceneWiringError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Owns every scene object and runs the frame. Step() is the one place that decides the order
// of a frame; see its definition.
class Scene {
 public:
  // Frame times are clamped to this, so a stalled machine slows the game instead of
  // teleporting the figure across squares.
  static constexpr float kMaxFrameTime = 0.1f;

  // What the platform brings (files, sound, drawing, the outside world); see PlatformPorts.
  explicit Scene(PlatformPorts ports = {});
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  // Objects created before Awaken() are scene data being laid out: their on-creation and
  // when-enabled steps wait until Awaken(). After it, new components start at once.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // First checks the references the laid-out components require: each one left empty is logged
  // as an error naming the class and the field, and then SceneWiringError is thrown before any
  // component has woken: an empty required reference is a fault of the scene data, better
  // stopped here than met as a crash in some later frame.
  void Awaken();
  bool IsAwake() const { return awake_; }
  // The scene data's way to hand one component to every component that declares it: each empty
  // reference of exactly `kind` among the laid-out components is set to what `provide` gives,
  // which is asked for at the first such reference and not at all without one.
  void WireByKind(const std::type_info& kind, const std::function<Component&()>& provide);
  template <class T>
  void WireByKind(T& provider) {
    WireByKind(typeid(T), [&provider]() -> Component& { return provider; });
  }

  // Deep copy of a template: the object, its children and components, with references inside the
  // copied tree pointing into the copy. Local values and active flags are copied as they are.
  GameObject& Instantiate(const GameObject& original, Transform* parent);
  // Takes effect for every reader at once (references read empty); memory is freed at the end of
  // the frame.
  void Destroy(GameObject& object);

  // Removes every root object not marked to survive, then lays out the next scene with `build`.
  void ChangeScene(const std::function<void(Scene&)>& build);

  template <class T>
  T* FindFirstComponent() const {
    for (Component* c : components_) {
      if (!c->IsAlive() || !c->gameObject().activeInHierarchy()) continue;
      if (auto* found = dynamic_cast<T*>(c)) return found;
    }
    return nullptr;
  }
  GameObject* Find(std::string_view name) const;
  std::vector<GameObject*> RootObjects() const;

  void Step(float frameTime);

  // Time of the frame being run.
  float deltaTime() const { return deltaTime_; }
  double time() const { return time_; }
  uint64_t frameCount() const { return frameCount_; }

  Random& random() { return random_; }
  // What this scene's code says: into the process's log and to the scene's own listener.
  SceneLog& log() { return log_; }
  KindRegistry& registry() { return registry_; }
  const KindRegistry& registry() const { return registry_; }
  LayerNames& layers() { return layers_; }
  Screen& screen() { return screen_; }
  Keyboard& keyboard() { return keyboard_; }
  Physics2D& physics() { return *physics_; }
  UiControls& controls() { return *controls_; }
  Animators& animators() { return *animators_; }
  AudioOut& audio() { return *audio_; }
  Services& services() { return *services_; }
  StorePage& storePage() { return storePage_; }
  Camera* mainCamera() const;

  const PlatformPorts& ports() const { return ports_; }
  const std::filesystem::path& dataFolder() const { return ports_.dataFolder; }
  Durability dataDurability() const { return ports_.dataDurability; }
  // `name` inside the data folder; empty (nothing kept) without one.
  std::filesystem::path DataFile(std::string_view name) const {
    return dataFolder().empty() ? std::filesystem::path() : dataFolder() / name;
  }

  // The persistent integer settings; opened in the data folder on first use unless set.
  SettingsStore& settings();
  void SetSettings(std::shared_ptr<SettingsStore> store);

  // The on-screen control that currently has the selection (none after a press elsewhere).
  Ref<GameObject> selectedObject;

  // The platform hands the frame its queued pointer events and commands here, after the
  // first-frame steps, so whatever they start belongs to this frame.
  std::function<void()> onInput;
  // Hears engine events worth tracing: "call:Class.Operation" and whatever subsystems report.
  std::function<void(std::string_view)> traceSink;
  void Trace(std::string_view event) const {
    if (traceSink) traceSink(event);
  }

  DelayedCalls& delayedCalls() { return delayedCalls_; }
  RoutineRunner& routines() { return routines_; }

 private:
  friend class Camera;
  friend class GameObject;
  friend class Component;

  // Puts the component into, or takes it out of, the lists of the frame's steps, as it now stands.
  void Relist(Component& component);
  void CheckWiring() const;
  void OnComponentAdded(Component& component);
  void OnActiveInHierarchyChanged(GameObject& root, bool nowActive);
  // The object's activeInHierarchy has just changed (its own hooks have not run yet).
  void OnActivityChanged(GameObject& object);
  // The world pose of an object carrying colliders has changed.
  void OnCollidersMoved(GameObject& object);
  void Activate(Component& component);
  void Deactivate(Component& component);
  void DestroyTree(GameObject& object);
  void FreeDestroyed();
  void PropagateActivation(GameObject& object, bool nowActive, bool leaving = false);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // in order of creation: the order of the per-frame steps
  std::vector<Camera*> cameras_;        // attached ones, in order of creation
  uint64_t nextStepOrder_ = 0;
  // Alive, enabled and on an active object: those that have had no first-frame step yet, and
  // those that have and take each-frame and after-update steps.
  StepList<Component> starting_;
  StepList<Component> updating_;
  StepList<Component> lateUpdating_;
  bool awake_ = false;
  bool hasDestroyed_ = false;
  bool stepping_ = false;

  float deltaTime_ = 0.0f;
  double time_ = 0.0;
  uint64_t frameCount_ = 0;

  PlatformPorts ports_;
  DelayedCalls delayedCalls_;
  RoutineRunner routines_;
  Random random_;
  SceneLog log_;
  KindRegistry registry_;
  LayerNames layers_;
  Screen screen_;
  Keyboard keyboard_;
  StorePage storePage_;
  std::unique_ptr<Physics2D> physics_;
  std::unique_ptr<UiControls> controls_;
  std::unique_ptr<Animators> animators_;
  std::unique_ptr<AudioOut> audio_;
  std::unique_ptr<Services> services_;
  std::shared_ptr<SettingsStore> settings_;
};

}  // namespace engine
