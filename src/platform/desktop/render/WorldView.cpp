/*
 * Maps world points and boxes to frame pixels with one scale for both axes, so shapes keep their
 * proportions.
 */
#include "platform/desktop/render/WorldView.hpp"

#include <cmath>

namespace desktop::render {

// A 720-pixel frame with a half height of 5 gives 72 pixels a unit; a half height of zero or less
// gives 0, collapsing everything onto the frame's centre.
WorldView::WorldView(const engine::Rect& frame, engine::Vector2 centre, float halfHeight)
    : frame_(frame), centre_(centre), pixelsPerUnit_(halfHeight > 0.0f ? frame.height / (2.0f * halfHeight) : 0.0f) {}

engine::Vector2 WorldView::ToScreen(engine::Vector2 world) const {
  return {frame_.x + frame_.width * 0.5f + (world.x - centre_.x) * pixelsPerUnit_,
          frame_.y + frame_.height * 0.5f - (world.y - centre_.y) * pixelsPerUnit_};
}

engine::Rect WorldView::ToScreen(engine::Vector2 centre, engine::Vector2 size) const {
  const engine::Vector2 at = ToScreen(centre);
  const float width = std::abs(size.x) * pixelsPerUnit_;
  const float height = std::abs(size.y) * pixelsPerUnit_;
  return {at.x - width * 0.5f, at.y - height * 0.5f, width, height};
}

}  // namespace desktop::render
