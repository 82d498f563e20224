/*
 * Creates three commands on the first frame and runs them in turn; Use() dereferences them
 * unchecked, so Start() must come first.
 */
#include "game/player/PlayerCommand.hpp"

namespace game {

void PlayerCommand::Start() {
  immortal = std::make_shared<PlayerImmortal>();
  invisible = std::make_shared<PlayerInvisible>();
  ultimate = std::make_shared<PlayerUltimate>();
}

void PlayerCommand::Use() {
  immortal->Execute(*this);
  invisible->Execute(*this);
  ultimate->Execute(*this);
}

}  // namespace game
