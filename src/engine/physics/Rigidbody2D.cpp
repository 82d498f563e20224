/*
 * Keeps the scene's physics informed of each body, registering it on attach and unregistering it
 * on detach.
 */
#include "engine/physics/Rigidbody2D.hpp"

#include "engine/object/Scene.hpp"
#include "engine/physics/Physics2D.hpp"

namespace engine {

void Rigidbody2D::OnAttach() { scene().physics().Register(*this); }
void Rigidbody2D::OnDetach() { scene().physics().Unregister(*this); }

}  // namespace engine
