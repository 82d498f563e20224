#pragma once

#include "engine/math/Vector.hpp"
#include "engine/render/Color.hpp"
#include "platform/desktop/render/Canvas.hpp"
#include "platform/desktop/render/ShapeCache.hpp"

namespace desktop::render {

// Small shapes that move, fade and change colour from frame to frame but keep their form: each is
// painted once in white into the shape cache and copied after that, tinted and in the canvas's
// blend. SDL's software renderer copies a texture many times faster than it fills the triangles
// of a glow or a star. Sizes are in pixels before the canvas's look; a large glow is copied
// stretched from the next of a few sizes up, so a growing glow reuses a handful of textures.
class Stamp {
 public:
  using Color = engine::Color;
  using Vector2 = engine::Vector2;

  // An ellipse shaded from `middle` at its centre to `rim` at its edge, as Canvas::FillEllipse;
  // the two share their colour and differ only in alpha.
  static void Glow(Canvas& canvas, ShapeCache& shapes, Vector2 centre, Vector2 radii, Color middle, Color rim);
  static void Disc(Canvas& canvas, ShapeCache& shapes, Vector2 centre, float radius, Color color) {
    Glow(canvas, shapes, centre, {radius, radius}, color, color);
  }
  // As Canvas::FillStar.
  static void Star(Canvas& canvas, ShapeCache& shapes, Vector2 centre, float outerRadius, float innerRadius, int points,
                   float rotation, Color color);
  // A whole circle's outline, as Canvas::StrokeArc all the way round.
  static void Ring(Canvas& canvas, ShapeCache& shapes, Vector2 centre, float radius, float width, Color color);
};

}  // namespace desktop::render
