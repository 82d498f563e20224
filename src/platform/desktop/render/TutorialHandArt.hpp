#pragma once

#include <optional>
#include <string_view>

#include "engine/math/Vector.hpp"
#include "engine/render/Color.hpp"
#include "engine/ui/Rect.hpp"
#include "platform/desktop/render/Canvas.hpp"

namespace desktop::render {

// The tutorial's gloved hand, showing one gesture of a run on a loop by the game's time: a swipe
// to the left (the square steps up), to the right (it steps down), or a tap (the jump).
class TutorialHandArt {
 public:
  enum class Gesture { SwipeLeft, SwipeRight, Tap };
  static constexpr double kLoopSeconds = 1.6;

  // The gesture a tutorial picture shows ("lesson-step-up", "lesson-step-down", "lesson-jump").
  static std::optional<Gesture> Of(std::string_view sprite);
  // How far through its loop (0 to 1) a gesture's hand is at `time`.
  static float LoopShare(Gesture gesture, double time);
  // Where the fingertip is in the box at `time`.
  static engine::Vector2 Fingertip(const engine::Rect& box, Gesture gesture, double time);
  static void Draw(Canvas& canvas, const engine::Rect& box, Gesture gesture, double time, engine::Color tint);
};

}  // namespace desktop::render
