#include "engine/physics/Collider2D.hpp"

#include "engine/object/Scene.hpp"
#include "engine/physics/Physics2D.hpp"

namespace engine {

void Collider2D::OnAttach() { scene().physics().Register(*this); }
void Collider2D::OnDetach() { scene().physics().Unregister(*this); }

}  // namespace engine
