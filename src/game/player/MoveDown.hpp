#pragma once

#include "game/player/IPlayerCommand.hpp"

namespace game {

class MoveDown : public engine::Cloneable<MoveDown, IPlayerCommand> {
 public:
  void Execute(PlayerController& playerController) override {
    TraceCommand();
    Move(playerController, -1);
  }
};

}  // namespace game
