/*
 * Advances the registered animators in registration order, one numbered pass at a time, emptying
 * the slot of one that leaves mid-pass and compacting the list afterwards.
 */
#include "engine/anim/Animators.hpp"

#include <algorithm>

#include "engine/anim/Animator.hpp"
#include "engine/log/Log.hpp"

namespace engine {

void Animators::Register(Animator& animator) { animators_.push_back(&animator); }

void Animators::Unregister(Animator& animator) {
  if (!advancing_) {
    std::erase(animators_, &animator);
    return;
  }
  // The advance under way walks the list by position, so the slot stays until it is over.
  const auto it = std::find(animators_.begin(), animators_.end(), &animator);
  if (it == animators_.end()) return;
  *it = nullptr;
  hasEmptySlots_ = true;
}

void Animators::Advance(float deltaTime) {
  if (advancing_) {
    Log::Warning("animators advanced from inside an animation event; ignored");
    return;
  }
  advancing_ = true;
  // Raised before any event runs, so a play made during this pass is held back by its number.
  ++pass_;
  // Taken before the loop, so animators appended by event calls lie past it; indexing also
  // survives the list reallocating.
  const size_t count = animators_.size();
  for (size_t i = 0; i < count; ++i) {
    Animator* animator = animators_[i];
    if (animator && animator->IsActiveAndEnabled()) animator->Advance(deltaTime, pass_);
  }
  advancing_ = false;
  if (hasEmptySlots_) {
    std::erase(animators_, nullptr);
    hasEmptySlots_ = false;
  }
}

}  // namespace engine
