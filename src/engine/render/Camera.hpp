#pragma once

#include <string_view>

#include "engine/object/Component.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Rect.hpp"

namespace engine {

// An orthographic camera; the one tagged "MainCamera" is the scene's main camera. The scene keeps
// a list of its cameras, so finding the main one looks at cameras only.
class Camera : public Cloneable<Camera> {
 public:
  static constexpr std::string_view kClassName = "Camera";
  float orthographicSize = 5.0f;  // half the visible height, in world units
  // The widest the view gets, width over height: a wider screen sees a frame of this shape at
  // its full height, centred, and nothing of the world beside it. 0 lets the view take any shape.
  float widestAspect = 0.0f;

  // The part of `screen` the view fills, in pixels.
  Rect ViewportOn(const Screen& screen) const;
  // Half the view's width on `screen`, in world units.
  float HalfWidthOn(const Screen& screen) const;

 protected:
  void OnAttach() override;
  void OnDetach() override;
};

}  // namespace engine
