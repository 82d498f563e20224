#include "game/player/PlayerMotor.hpp"

namespace game {

// PLACEHOLDER: not built yet.
void PlayerMotor::Move() {}
void PlayerMotor::Start() {}

}  // namespace game
