#pragma once

#include "game/player/IPlayerCommand.hpp"

namespace game {

class MoveUp : public engine::Cloneable<MoveUp, IPlayerCommand> {
 public:
  void Execute(PlayerController& playerController) override {
    TraceCommand();
    Move(playerController, 1);
  }
};

}  // namespace game
