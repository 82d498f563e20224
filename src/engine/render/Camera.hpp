#pragma once

#include "engine/object/Component.hpp"

namespace engine {

// An orthographic camera; the one tagged "MainCamera" is the scene's main camera. The scene keeps
// a list of its cameras, so finding the main one looks at cameras only.
class Camera : public Cloneable<Camera> {
 public:
  float orthographicSize = 5.0f;  // half the visible height, in world units

 protected:
  void OnAttach() override;
  void OnDetach() override;
};

}  // namespace engine
