/*
 * Carries a component's requests to its scene, which holds the step lists, delayed calls and
 * routines. The scene is reached through the owning object, so scheduling needs an attached
 * component, while SetEnabled and TakeEachFrameStep also work before that and then only set their
 * flags.
 */
#include "engine/object/Component.hpp"

#include <memory>

#include "engine/object/GameObject.hpp"
#include "engine/object/Scene.hpp"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
Scene& Component::scene() const { return gameObject_->scene(); }

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  // Set before the hooks run: AudioSource plays from OnEnable, and its Play refuses a source that
  // is not yet enabled.
  enabled_ = value;
  if (gameObject_) scene().Relist(*this);
  // Hooks run only for a woken component on an active object in an awake scene; otherwise the flag
  // alone changes.
  if (!awake_ || !IsAlive() || !gameObject_ || !gameObject_->activeInHierarchy() || !scene().IsAwake()) return;
  if (value) {
    OnEnable();
  } else {
    OnDisable();
  }
}

void Component::TakeEachFrameStep(bool wanted) {
  if (hasUpdate_ == wanted) return;
  hasUpdate_ = wanted;
  if (gameObject_) scene().Relist(*this);
}

bool Component::IsActiveAndEnabled() const { return enabled_ && IsAlive() && gameObject_->activeInHierarchy(); }

// The delay becomes a due time on the scene's clock: 0.5 asked at 12.0 is due at 12.5.
void Component::Invoke(std::string name, float delay, std::function<void()> call) {
  Scene& s = scene();
  s.delayedCalls().Schedule(*this, std::move(name), s.time() + static_cast<double>(delay), s.frameCount(),
                            std::move(call));
}

void Component::CancelInvoke(std::string_view name) { scene().delayedCalls().Cancel(*this, name); }

bool Component::IsInvoking(std::string_view name) const { return scene().delayedCalls().IsPending(*this, name); }

RoutineId Component::StartCoroutine(Routine routine) {
  // A routine cannot run on an inactive object; like a call on a switched-off object, it does nothing.
  if (!IsAlive() || !gameObject_->activeInHierarchy()) return 0;
  return scene().routines().Start(*this, std::move(routine), scene().frameCount());
}

void Component::StopCoroutine(RoutineId id) { scene().routines().Stop(id); }
void Component::StopAllCoroutines() { scene().routines().StopOwnedBy(*this); }

}  // namespace engine
