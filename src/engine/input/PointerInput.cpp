/*
 * Sends each pointer event to the gesture recogniser, while Down remembers the topmost control
 * under the pointer and Up presses it if it is still topmost there.
 */
#include "engine/input/PointerInput.hpp"

#include "engine/object/Scene.hpp"
#include "engine/services/Gestures.hpp"
#include "engine/services/Services.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiHitTest.hpp"

namespace engine {

void PointerInput::Down(int pointer, Vector2 position) {
  pressed_[pointer] = UiHitTest::TopmostControl(scene_, position);
  scene_.services().gestures().PointerDown(pointer, position, scene_.time());
}

void PointerInput::Move(int pointer, Vector2 position) {
  scene_.services().gestures().PointerMove(pointer, position, scene_.time());
}

void PointerInput::Up(int pointer, Vector2 position) {
  // Released over the control it went down on: that is a press. Sliding off cancels it.
  const auto found = pressed_.find(pointer);
  Selectable* control = found != pressed_.end() ? found->second.Get() : nullptr;
  // Dropped before Press runs, so the entry is gone whatever the press sets off; an Up without a
  // Down finds no entry and reaches only the gestures.
  if (found != pressed_.end()) pressed_.erase(found);
  if (control && UiHitTest::TopmostControl(scene_, position) == control) control->Press();
  scene_.services().gestures().PointerUp(pointer, position, scene_.time());
}

}  // namespace engine
