/*
 * Draws ellipses, polygons, rounded boxes and lines given in a shape's own axes by mapping their
 * points to the screen and handing triangles, polygons or strokes to the canvas. Points go through
 * At, so turned or flipped axes are followed exactly. Segment counts and stroke widths use Size,
 * the mean length of the two axes, so they are approximate when the axes differ in length.
 */
#include "platform/desktop/render/ShapeFrame.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/desktop/render/ArtMath.hpp"

namespace desktop::render {

ShapeFrame ShapeFrame::Of(const engine::Rect& rect) {
  // The up axis is negative because screen y grows downwards: a 40 x 60 rectangle at (10, 20) has
  // its origin at (30, 50), and v = 1 lands on y = 20, its top edge.
  return {{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f},
          {rect.width * 0.5f, 0.0f},
          {0.0f, -rect.height * 0.5f}};
}

void ShapeFrame::Ellipse(Canvas& canvas, Vector2 centre, Vector2 radii, Color inner, Color outer) const {
  const int segments = Canvas::SegmentsFor(std::max(radii.x, radii.y) * Size());
  const Vector2 middle = At(centre);
  // The fan starts at angle 0 and ends at a full turn, so the last triangle closes on this point.
  Vector2 previous = At(centre + Vector2{radii.x, 0.0f});
  for (int i = 1; i <= segments; ++i) {
    const float angle = kTau * static_cast<float>(i) / static_cast<float>(segments);
    const Vector2 next = At(centre + Vector2{std::cos(angle) * radii.x, std::sin(angle) * radii.y});
    canvas.FillTriangle(middle, previous, next, inner, outer, outer);
    previous = next;
  }
}

void ShapeFrame::Polygon(Canvas& canvas, std::initializer_list<Vector2> corners, Color color) const {
  std::vector<Vector2> mapped;
  mapped.reserve(corners.size());
  for (Vector2 corner : corners) mapped.push_back(At(corner));
  canvas.FillPolygon(mapped, color);
}

void ShapeFrame::HalfEllipse(Canvas& canvas, Vector2 centre, Vector2 radii, bool lower, Color color) const {
  const int segments = Canvas::SegmentsFor(std::max(radii.x, radii.y) * Size()) / 2;
  const float side = lower ? -1.0f : 1.0f;
  const Vector2 middle = At(centre);
  for (int i = 0; i < segments; ++i) {
    const float a0 = kPi * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
    canvas.FillTriangle(middle, At(centre + Vector2{std::cos(a0) * radii.x, side * std::sin(a0) * radii.y}),
                        At(centre + Vector2{std::cos(a1) * radii.x, side * std::sin(a1) * radii.y}), color);
  }
}

void ShapeFrame::RoundBox(Canvas& canvas, Vector2 low, Vector2 high, float radius, Color top, Color bottom) const {
  // The outline is made as if on screen with y down, then read back with v up.
  const engine::Rect local{low.x, -high.y, high.x - low.x, high.y - low.y};
  // Here y is -v: a box from v = -0.5 to 0.5 has local.y = -0.5, so its top edge gets share 0 and
  // the `top` colour.
  const std::vector<Vector2> outline = Canvas::RoundedOutline(local, radius, radius * Size());
  const auto shade = [&](Vector2 p) { return Mix(top, bottom, Clamp01((p.y - local.y) / local.height)); };
  const Vector2 mid{local.x + local.width * 0.5f, local.y + local.height * 0.5f};
  const auto map = [&](Vector2 p) { return At({p.x, -p.y}); };
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vector2 a = outline[i];
    const Vector2 b = outline[(i + 1) % outline.size()];
    canvas.FillTriangle(map(mid), map(a), map(b), shade(mid), shade(a), shade(b));
  }
}

void ShapeFrame::Line(Canvas& canvas, Vector2 a, Vector2 b, float width, Color color) const {
  canvas.StrokeLine(At(a), At(b), width * Size(), color);
}

}  // namespace desktop::render
