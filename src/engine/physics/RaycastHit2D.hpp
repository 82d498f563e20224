#pragma once

#include "engine/math/Vector.hpp"
#include "engine/object/Transform.hpp"
#include "engine/physics/Collider2D.hpp"

namespace engine {

// What a ray cast found: the collider (none for a miss), where the ray met it and how far along.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point;
  float distance = 0.0f;

  explicit operator bool() const { return collider != nullptr; }
  Transform* transform() const { return collider ? &collider->transform() : nullptr; }
};

}  // namespace engine
