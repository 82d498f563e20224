#pragma once

#include <SDL.h>

#include <map>
#include <optional>

#include "platform/session/PointerEvent.hpp"

namespace desktop {

// Window and drawable sizes; they differ on a high-density display.
struct WindowSizes {
  int windowWidth = 0;
  int windowHeight = 0;
  int drawableWidth = 0;
  int drawableHeight = 0;
};

// Turns SDL's mouse and touch events into the game's pointer events, in drawable pixels (the
// game's screen). The mouse is pointer 0 from a left press to its release; each finger takes
// the lowest free pointer from 1 on. The mouse events SDL makes up from touches are dropped,
// so a tap counts once. The event's frame is left for the caller to fill in.
class PointerMapper {
 public:
  static constexpr int kMousePointer = 0;
  static constexpr int kFirstFinger = 1;
  static constexpr int kLastFinger = 8;
  // The pointer of the presses the keyboard makes on the game's controls.
  static constexpr int kKeyboardPointer = 9;

  std::optional<platform::session::PointerEvent> Map(const SDL_Event& event, const WindowSizes& sizes);

 private:
  std::optional<platform::session::PointerEvent> Mouse(platform::session::PointerEvent::Kind kind, int x, int y,
                                                       const WindowSizes& sizes);
  std::optional<platform::session::PointerEvent> Finger(const SDL_TouchFingerEvent& finger, const WindowSizes& sizes);

  bool mouseDown_ = false;
  std::map<SDL_FingerID, int> fingers_;
};

}  // namespace desktop
