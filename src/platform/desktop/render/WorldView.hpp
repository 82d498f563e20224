#pragma once

#include "engine/math/Vector.hpp"
#include "engine/ui/Rect.hpp"

namespace desktop::render {

// The orthographic camera's view in the letterboxed frame: `halfHeight` world units above and
// below the camera's centre fill the frame's height, and the frame's shape sets the width.
class WorldView {
 public:
  WorldView(const engine::Rect& frame, engine::Vector2 centre, float halfHeight);

  const engine::Rect& frame() const { return frame_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }

  // World y grows upwards, screen y downwards.
  engine::Vector2 ToScreen(engine::Vector2 world) const;
  // A world-axis box given by its centre and size, in pixels.
  engine::Rect ToScreen(engine::Vector2 centre, engine::Vector2 size) const;
  // A world-space direction (unit vectors, rotations) as a pixel offset.
  engine::Vector2 ToScreenDirection(engine::Vector2 world) const {
    return {world.x * pixelsPerUnit_, -world.y * pixelsPerUnit_};
  }

 private:
  engine::Rect frame_;
  engine::Vector2 centre_;
  float pixelsPerUnit_;
};

}  // namespace desktop::render
