#pragma once

#include <functional>

#include "engine/math/Vector.hpp"
#include "engine/util/CallbackList.hpp"

namespace engine {

// What the gesture platform tells about one finger when it reports a tap or a swipe.
struct Finger {
  int index = 0;
  bool startedOverGui = false;  // the finger went down over an on-screen control
  Vector2 screenPosition;       // pixels from the top-left corner, y down
  Vector2 startScreenPosition;
  int tapCount = 0;                      // taps of the finger's current tap sequence
  Vector2 swipeScreenDelta;              // pixels, x to the right, y up
  std::function<bool()> isOverGuiQuery;  // over an on-screen control now

  bool IsOverGui() const { return isOverGuiQuery && isOverGuiQuery(); }
};

// The touch-gesture platform: turns pointer events into tap and swipe notifications.
class Gestures {
 public:
  virtual ~Gestures() = default;

  CallbackList<const Finger&> onTap;
  CallbackList<const Finger&> onSwipe;

  // Screen pixels per density-independent unit, for gestures shaped by the screen's density.
  virtual float ScalingFactor() const = 0;

  // Pointer events from the platform, in screen pixels from the top-left corner, at game time `time`.
  virtual void PointerDown(int pointer, Vector2 position, double time) = 0;
  virtual void PointerMove(int pointer, Vector2 position, double time) = 0;
  virtual void PointerUp(int pointer, Vector2 position, double time) = 0;
};

}  // namespace engine
