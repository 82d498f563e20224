#pragma once

#include "engine/render/Color.hpp"
#include "platform/desktop/render/Canvas.hpp"
#include "platform/desktop/render/ShapeFrame.hpp"

namespace desktop::render {

// The eight characters of the shop, one shape and colour each, drawn in the figure's frame
// (u to its front, v to its head). They blink now and then by `time`.
class CharacterArt {
 public:
  static constexpr int kCount = 8;

  // An index outside 0..7 is drawn as character 0.
  static void Draw(Canvas& canvas, const ShapeFrame& frame, int index, engine::Color tint, double time);
};

}  // namespace desktop::render
