#include "game/track/RotateAround.hpp"

namespace game {

// PLACEHOLDER: not built yet.
void RotateAround::Update() {}

}  // namespace game
