/*
 * Adds each camera to its scene's list on attach and removes it on detach.
 */
#include "engine/render/Camera.hpp"

#include <algorithm>

#include "engine/object/Scene.hpp"

namespace engine {

void Camera::OnAttach() { scene().cameras_.push_back(this); }
void Camera::OnDetach() { std::erase(scene().cameras_, this); }

}  // namespace engine
