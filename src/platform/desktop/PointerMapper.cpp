/*
 * Turns SDL input into pointer events in drawable pixels. Map sends mouse events through a pressed
 * flag and touches through a table from SDL finger id to pointer number, and returns nothing for
 * events to be ignored. Both states last between calls, so one mapper has to see the events in the
 * order they came.
 */
#include "platform/desktop/PointerMapper.hpp"

namespace desktop {
namespace {

using Kind = platform::session::PointerEvent::Kind;

// Drawable pixels per window unit: 1080 over 540 gives 2. A window size of zero gives 1 instead of
// a division by zero.
float Scale(int drawable, int window) {
  return window > 0 ? static_cast<float>(drawable) / static_cast<float>(window) : 1.0f;
}

}  // namespace

std::optional<platform::session::PointerEvent> PointerMapper::Map(const SDL_Event& event, const WindowSizes& sizes) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // A second left press before the release is dropped, so downs and ups of the mouse pointer
      // alternate.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
      mouseDown_ = true;
      return Mouse(Kind::Down, event.button.x, event.button.y, sizes);
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      return Mouse(Kind::Move, event.motion.x, event.motion.y, sizes);
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      mouseDown_ = false;
      return Mouse(Kind::Up, event.button.x, event.button.y, sizes);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return Finger(event.tfinger, sizes);
    default:
      break;
  }
  return std::nullopt;
}

std::optional<platform::session::PointerEvent> PointerMapper::Mouse(Kind kind, int x, int y, const WindowSizes& sizes) {
  const engine::Vector2 position{static_cast<float>(x) * Scale(sizes.drawableWidth, sizes.windowWidth),
                                 static_cast<float>(y) * Scale(sizes.drawableHeight, sizes.windowHeight)};
  return platform::session::PointerEvent{0, kind, kMousePointer, position};
}

// Touch positions come as fractions of the window, which is the whole drawable too.
std::optional<platform::session::PointerEvent> PointerMapper::Finger(const SDL_TouchFingerEvent& finger,
                                                                     const WindowSizes& sizes) {
  const engine::Vector2 position{finger.x * static_cast<float>(sizes.drawableWidth),
                                 finger.y * static_cast<float>(sizes.drawableHeight)};
  const auto known = fingers_.find(finger.fingerId);
  if (finger.type == SDL_FINGERDOWN) {
    // A repeated down keeps the finger's number instead of using up a second one.
    if (known != fingers_.end()) return platform::session::PointerEvent{0, Kind::Down, known->second, position};
    // Takes the first number no finger holds: with 1 and 3 in use, a new finger gets 2.
    for (int pointer = kFirstFinger; pointer <= kLastFinger; ++pointer) {
      bool taken = false;
      for (const auto& [id, used] : fingers_) taken = taken || used == pointer;
      if (taken) continue;
      fingers_[finger.fingerId] = pointer;
      return platform::session::PointerEvent{0, Kind::Down, pointer, position};
    }
    return std::nullopt;  // more fingers than the game follows
  }
  // A finger turned away at its down has no entry, so its moves and its lift are dropped too, even
  // if a number has come free since.
  if (known == fingers_.end()) return std::nullopt;
  // Copied out first, because the erase below invalidates the iterator.
  const int pointer = known->second;
  if (finger.type == SDL_FINGERUP) {
    fingers_.erase(known);
    return platform::session::PointerEvent{0, Kind::Up, pointer, position};
  }
  return platform::session::PointerEvent{0, Kind::Move, pointer, position};
}

}  // namespace desktop
