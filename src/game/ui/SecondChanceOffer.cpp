/*
 * Times the offer in scene time from the moment it is enabled: the controls start dead, come alive
 * after the guard, and the end of the wait runs the decline control's own click handlers.
 */
#include "game/ui/SecondChanceOffer.hpp"

#include <algorithm>

#include "engine/object/GameObject.hpp"
#include "engine/object/RefVisitor.hpp"
#include "engine/object/Scene.hpp"

namespace game {

// After 2 of the 5 seconds this gives 1 - 2/5 = 0.6; the clamp keeps a late frame from going below
// 0.
float SecondChanceOffer::waitLeft() const { return std::clamp(1.0f - shownFor_ / kWaitSeconds, 0.0f, 1.0f); }

void SecondChanceOffer::OnEnable() {
  shownAt_ = scene().time();
  shownFor_ = 0.0f;
  SetControlsLive(false);
}

void SecondChanceOffer::Update() {
  shownFor_ = static_cast<float>(scene().time() - shownAt_);
  if (shownFor_ >= kWaitSeconds) {
    decline->onClick.Invoke();
    return;
  }
  if (shownFor_ >= kGuardSeconds) SetControlsLive(true);
}

void SecondChanceOffer::SetControlsLive(bool live) {
  accept->interactable = live;
  decline->interactable = live;
}

void SecondChanceOffer::VisitRefs(engine::RefVisitor& refs) {
  refs("accept", accept);
  refs("decline", decline);
}

}  // namespace game
