/*
 * Lists a collider with its object and the scene's physics on attach, undoes both on detach, and
 * reports shape changes only while it is registered.
 */
#include "engine/physics/Collider2D.hpp"

#include <algorithm>

#include "engine/object/GameObject.hpp"
#include "engine/object/Scene.hpp"
#include "engine/physics/Physics2D.hpp"

namespace engine {

void Collider2D::OnAttach() {
  gameObject().colliders_.push_back(this);
  scene().physics().Register(*this);
}

void Collider2D::OnDetach() {
  std::erase(gameObject().colliders_, this);
  scene().physics().Unregister(*this);
}

void Collider2D::ShapeChanged() {
  if (registered_) scene().physics().Moved(*this);
}

}  // namespace engine
