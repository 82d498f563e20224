/*
 * Marks a face with slanted stripes and two outlines, white inside black, whose widths scale with
 * `unit` but never drop below a few pixels.
 */
#include "platform/desktop/render/SelectionMark.hpp"

#include <algorithm>

#include "platform/desktop/render/ArtMath.hpp"

namespace desktop::render {
namespace {

// Moves all four sides out by `by`, keeping the middle in place.
engine::Rect Grown(const engine::Rect& rect, float by) {
  return {rect.x - by, rect.y - by, rect.width + 2.0f * by, rect.height + 2.0f * by};
}

}  // namespace

void SelectionMark::HighContrast(Canvas& canvas, const engine::Rect& face, float unit) {
  const float white = std::max(2.0f, 0.08f * unit);
  const float black = std::max(3.0f, 0.1f * unit);
  const engine::Color ink = Rgb(0x000000);
  // Slanted stripes, each kept whole inside the face.
  const float stripe = std::max(2.0f, 0.09f * unit);
  const float slant = face.height;
  for (float x = face.x + stripe; x + slant + stripe <= face.x + face.width; x += stripe * 3.0f) {
    const float bottom = face.y + face.height;
    canvas.FillQuad({x, bottom}, {x + slant, face.y}, {x + slant + stripe, face.y}, {x + stripe, bottom}, ink);
  }
  // Each path lies half its line's width out, so centred strokes meet without overlapping: at unit
  // 50, white covers 0 to 4 pixels outside the face and black 4 to 9.
  const engine::Rect inner = Grown(face, white * 0.5f);
  canvas.StrokeRoundedRect(inner, white, white, Rgb(0xFFFFFF));
  const engine::Rect outer = Grown(face, white + black * 0.5f);
  canvas.StrokeRoundedRect(outer, white + black, black, ink);
}

}  // namespace desktop::render
