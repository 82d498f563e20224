#include "engine/physics/Collider2D.hpp"

#include "engine/object/GameObject.hpp"
#include "engine/object/Scene.hpp"
#include "engine/physics/Physics2D.hpp"

namespace engine {

void Collider2D::OnAttach() {
  ++gameObject().colliders_;
  scene().physics().Register(*this);
}

void Collider2D::OnDetach() {
  --gameObject().colliders_;
  scene().physics().Unregister(*this);
}

void Collider2D::ShapeChanged() {
  if (registered_) scene().physics().Moved(*this);
}

}  // namespace engine
