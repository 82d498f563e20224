#pragma once

#include "engine/math/Vector.hpp"
#include "platform/desktop/render/Canvas.hpp"
#include "platform/desktop/render/ShapeCache.hpp"

namespace desktop::render {

// The streak a jump between lanes leaves: a band of light from where the figure took off to where
// it is now, narrow at the take-off, that fades in the frames the figure takes to land.
class JumpStreak {
 public:
  // How many frames the streak lasts: the length of the figure's lane change at 60 frames a second.
  static constexpr int kFrames = 15;

  // `from` and `to` are the body's middle on the screen; `age` is the frames since the jump.
  static void Draw(Canvas& canvas, ShapeCache& shapes, engine::Vector2 from, engine::Vector2 to, float width, int age);
};

}  // namespace desktop::render
