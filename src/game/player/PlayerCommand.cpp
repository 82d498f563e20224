#include "game/player/PlayerCommand.hpp"

namespace game {

// PLACEHOLDER: not built yet.
void PlayerCommand::Use() {}
void PlayerCommand::Start() {}

}  // namespace game
