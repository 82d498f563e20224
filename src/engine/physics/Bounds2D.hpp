#pragma once

#include "engine/math/Vector.hpp"

namespace engine {

// An axis-aligned box in world space, by its lowest and highest corners.
struct Bounds2D {
  Vector2 min;
  Vector2 max;

  Vector2 center() const { return (min + max) * 0.5f; }
  Vector2 size() const { return max - min; }
  // Boxes that only touch along an edge or at a corner share no area, so they do not overlap.
  bool Overlaps(const Bounds2D& other) const {
    return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
  }
};

}  // namespace engine
