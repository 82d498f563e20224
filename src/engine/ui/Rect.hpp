#pragma once

#include "engine/math/Vector.hpp"

namespace engine {

// A rectangle in screen pixels, measured from the top-left corner.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  // Edges on the left and top belong to the rectangle, the others to its neighbours, so two
  // controls side by side never both claim a point.
  bool Contains(Vector2 point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
  }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
