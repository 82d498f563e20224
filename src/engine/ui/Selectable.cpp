/*
 * Takes presses for a control and keeps it in its scene's control list from attach to detach.
 */
#include "engine/ui/Selectable.hpp"

#include "engine/object/GameObject.hpp"
#include "engine/object/Scene.hpp"
#include "engine/ui/UiControls.hpp"

namespace engine {

void Selectable::Press() {
  if (!IsInteractable()) return;
  // Recorded before OnPress, so listeners it calls already see this press.
  scene().selectedObject = &gameObject();
  pressedFrame_ = scene().frameCount();
  OnPress();
}

void Selectable::OnAttach() {
  stackingOrder_ = scene().controls().NextStackingOrder();
  scene().controls().Add(*this);
}

void Selectable::OnDetach() { scene().controls().Remove(*this); }

}  // namespace engine
