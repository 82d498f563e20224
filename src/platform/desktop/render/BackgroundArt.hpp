#pragma once

#include "engine/render/Color.hpp"
#include "engine/ui/Rect.hpp"
#include "platform/desktop/render/Canvas.hpp"
#include "platform/desktop/render/ShapeCache.hpp"

namespace desktop::render {

// The sky behind the track: one of five pictures (a gradient with a motif) and one of the four
// effects the game switches between (0 drifting stars, 1 aurora bands, 2 rising bubbles, 3 light
// rays), laid out in the letterboxed frame. The still parts are painted once per picture and
// effect; stars twinkle and the effect's lights move with `time`.
class BackgroundArt {
 public:
  static constexpr int kPictures = 5;
  static constexpr int kEffects = 4;

  // A picture outside 0..4 is drawn as picture 0; an effect outside 0..3 draws no effect.
  static void Draw(Canvas& canvas, ShapeCache& shapes, const engine::Rect& frame, int picture, int effect,
                   engine::Color tint, double time);
  // The still sky painted for `frame`, enlarged to cover `area` whole, centred and keeping its
  // shape: a soft backdrop with nothing moving in it.
  static void Cover(Canvas& canvas, ShapeCache& shapes, const engine::Rect& frame, const engine::Rect& area,
                    int picture, int effect, engine::Color tint);
};

}  // namespace desktop::render
