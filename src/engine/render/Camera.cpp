/*
 * Enters and removes cameras from the scene's list as they attach and detach, and fits their view
 * to a screen.
 */
#include "engine/render/Camera.hpp"

#include <algorithm>

#include "engine/object/Scene.hpp"

namespace engine {

void Camera::OnAttach() { scene().cameras_.push_back(this); }
void Camera::OnDetach() { std::erase(scene().cameras_, this); }

Rect Camera::ViewportOn(const Screen& screen) const {
  const auto width = static_cast<float>(screen.width);
  const auto height = static_cast<float>(screen.height);
  const float widest = widestAspect * height;
  if (widestAspect <= 0.0f || width <= widest) return {0.0f, 0.0f, width, height};
  // With widestAspect 0.5 on 1200 by 2000 pixels, widest is 1000, leaving 100 pixels on either
  // side.
  return {(width - widest) * 0.5f, 0.0f, widest, height};
}

float Camera::HalfWidthOn(const Screen& screen) const {
  const Rect view = ViewportOn(screen);
  return orthographicSize * view.width / view.height;
}

}  // namespace engine
