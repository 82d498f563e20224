#pragma once

#include "engine/math/Vector.hpp"
#include "engine/physics/Collider2D.hpp"

namespace engine {

// A rectangle of `size` in the object's own axes, centred on the collider's offset.
class BoxCollider2D : public Cloneable<BoxCollider2D, Collider2D> {
 public:
  Vector2 size{1.0f, 1.0f};

  Bounds2D BoundsIn(WorldPoses& poses) const override { return poses.BoxAround(transform(), offset, size); }
};

}  // namespace engine
