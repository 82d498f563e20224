#pragma once

#include <initializer_list>

#include "engine/math/Vector.hpp"
#include "engine/render/Color.hpp"
#include "engine/ui/Rect.hpp"
#include "platform/desktop/render/Canvas.hpp"

namespace desktop::render {

// The axes a shape is drawn in: a point (u, v), u to the shape's right and v to its top, each from
// -1 to 1 across it, lands on the screen at origin + u * across + v * up. A figure turned upside
// down or spun has axes turned the same way, so its art needs no case of its own.
class ShapeFrame {
 public:
  using Vector2 = engine::Vector2;
  using Color = engine::Color;

  ShapeFrame(Vector2 origin, Vector2 across, Vector2 up) : origin_(origin), across_(across), up_(up) {}
  // Upright, filling the rectangle.
  static ShapeFrame Of(const engine::Rect& rect);

  Vector2 At(Vector2 local) const { return origin_ + across_ * local.x + up_ * local.y; }
  float Size() const { return (across_.Magnitude() + up_.Magnitude()) * 0.5f; }  // pixels per unit, roughly

  void Ellipse(Canvas& canvas, Vector2 centre, Vector2 radii, Color inner, Color outer) const;
  void Ellipse(Canvas& canvas, Vector2 centre, Vector2 radii, Color color) const {
    Ellipse(canvas, centre, radii, color, color);
  }
  void Polygon(Canvas& canvas, std::initializer_list<Vector2> corners, Color color) const;
  // The half of an ellipse above its centre line (or below, with `lower`), flat side on that line.
  void HalfEllipse(Canvas& canvas, Vector2 centre, Vector2 radii, bool lower, Color color) const;
  // A box from `low` to `high` (corners in this frame) with rounded corners, shaded from top to bottom.
  void RoundBox(Canvas& canvas, Vector2 low, Vector2 high, float radius, Color top, Color bottom) const;
  void Line(Canvas& canvas, Vector2 a, Vector2 b, float width, Color color) const;

 private:
  Vector2 origin_;
  Vector2 across_;
  Vector2 up_;
};

}  // namespace desktop::render
