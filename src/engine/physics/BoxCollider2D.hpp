#pragma once

#include <string_view>

#include "engine/math/Vector.hpp"
#include "engine/physics/Collider2D.hpp"

namespace engine {

// A rectangle of `size` in the object's own axes, centred on the collider's offset.
class BoxCollider2D : public Cloneable<BoxCollider2D, Collider2D> {
 public:
  static constexpr std::string_view kClassName = "BoxCollider2D";
  Vector2 size() const { return size_; }
  void SetSize(Vector2 value) {
    size_ = value;
    ShapeChanged();
  }

  Bounds2D BoundsIn(WorldPoses& poses) const override { return poses.BoxAround(transform(), offset(), size_); }

 private:
  Vector2 size_{1.0f, 1.0f};
};

}  // namespace engine
