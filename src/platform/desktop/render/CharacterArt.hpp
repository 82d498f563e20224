#pragma once

#include "engine/math/Vector.hpp"
#include "engine/render/Color.hpp"
#include "platform/desktop/render/Canvas.hpp"
#include "platform/desktop/render/ShapeCache.hpp"
#include "platform/desktop/render/ShapeFrame.hpp"

namespace desktop::render {

// The eight characters of the shop, one shape and colour each, drawn in the figure's frame
// (u to its front, v to its head). They blink now and then by `time`.
class CharacterArt {
 public:
  static constexpr int kCount = 8;

  // An index outside 0..7 is drawn as character 0.
  static void Draw(Canvas& canvas, const ShapeFrame& frame, int index, engine::Color tint, double time);
  // The same, upright or turned over but not spun, at a size it keeps a while: copied from a
  // picture painted once a size, open-eyed and blinking (a see-through tint is drawn part by part).
  // `half` is the frame's half width and half height in pixels, negative for a figure facing left
  // or standing on its head.
  static void DrawUpright(Canvas& canvas, ShapeCache& shapes, engine::Vector2 centre, engine::Vector2 half, int index,
                          engine::Color tint, double time);
};

}  // namespace desktop::render
