#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/object/Object.hpp"
#include "engine/time/Routine.hpp"
#include "engine/time/RoutineRunner.hpp"

namespace engine {

class Collider2D;
class GameObject;
class RefVisitor;
class Scene;
class Transform;

// A piece of behaviour on a scene object. The scene calls the hooks; components never call each
// other's hooks. Every concrete component derives through Cloneable<Self> so templates can be copied.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Scene& scene() const;

  bool enabled() const { return enabled_; }
  // Creation order in its scene: the order of the frame's steps.
  uint64_t stepOrder() const { return stepOrder_; }
  void SetEnabled(bool value);
  bool IsActiveAndEnabled() const;

  // Delayed calls by operation name, in seconds of game time.
  void Invoke(std::string name, float delay, std::function<void()> call);
  void CancelInvoke(std::string_view name);
  bool IsInvoking(std::string_view name) const;

  // Stepwise routines; they stop when this component's object is deactivated or destroyed.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // The name the class declares for itself (kClassName), as traces and messages print it: a
  // word of the game's, not a C++ identifier, so renaming a class changes no trace.
  virtual std::string ClassName() const = 0;

  virtual std::unique_ptr<Component> Clone() const = 0;
  // Lists every reference the component holds, by field name; override when holding any. The
  // scene checks the required ones on Awaken() and points a fresh copy's into the copied tree.
  virtual void VisitRefs(RefVisitor& /*refs*/) {}

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // A kind without these steps says so the first time it is stepped, and is stepped no more.
  virtual void Update() { hasUpdate_ = false; }
  // One with nothing to do each frame for a while leaves the each-frame step, and comes back at
  // its place in the order when it has work again: a silent speaker costs the frame nothing.
  void TakeEachFrameStep(bool wanted);
  virtual void LateUpdate() { hasLateUpdate_ = false; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}

  // Engine subsystems (physics, animation) keep their own lists of the components they serve.
  virtual void OnAttach() {}
  virtual void OnDetach() {}

 private:
  friend class GameObject;
  friend class Scene;
  friend class Physics2D;

  GameObject* gameObject_ = nullptr;
  uint64_t stepOrder_ = 0;
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool hasUpdate_ = true;
  bool hasLateUpdate_ = true;
  // Which of the scene's step lists hold it, so that relisting what has not changed costs nothing.
  bool inStarting_ = false;
  bool inUpdating_ = false;
  bool inLateUpdating_ = false;
};

// Gives a component its copy operation from its copy constructor, and its name from the
// `static constexpr std::string_view kClassName` it declares.
template <class Self, class Base = Component>
class Cloneable : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Self>(static_cast<const Self&>(*this)); }
  std::string ClassName() const override { return std::string(Self::kClassName); }
};

}  // namespace engine
