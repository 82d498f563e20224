#pragma once

#include "engine/object/Component.hpp"

namespace engine {

// An orthographic camera; the one tagged "MainCamera" is the scene's main camera.
class Camera : public Cloneable<Camera> {
 public:
  float orthographicSize = 5.0f;  // half the visible height, in world units
};

}  // namespace engine
