#include "game/ui/OutLine2D.hpp"

namespace game {

// PLACEHOLDER: not built yet.
void OutLine2D::Start() {}
void OutLine2D::Update() {}

}  // namespace game
