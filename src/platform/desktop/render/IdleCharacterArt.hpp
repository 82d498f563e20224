#pragma once

#include "engine/math/Vector.hpp"
#include "engine/render/Color.hpp"
#include "engine/ui/Rect.hpp"
#include "platform/desktop/render/Canvas.hpp"

namespace desktop::render {

// The worn character waiting on the title: it bobs and breathes by the game's time over a shadow
// on the ground that shrinks as it rises.
class IdleCharacterArt {
 public:
  // The picture name content gives the title's place for it.
  static constexpr const char* kSprite = "worn-character";
  static constexpr double kBobSeconds = 1.8;

  // The figure's centre in the box at `time`.
  static engine::Vector2 Centre(const engine::Rect& box, double time);
  static void Draw(Canvas& canvas, const engine::Rect& box, int character, engine::Color tint, double time);
};

}  // namespace desktop::render
