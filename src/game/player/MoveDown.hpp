/*
 * Button command that records the step-down lesson, then lowers the figure together with its
 * square.
 */
#pragma once

#include <string_view>

#include "engine/object/Scene.hpp"
#include "game/player/IPlayerCommand.hpp"
#include "game/ui/GestureLessons.hpp"

namespace game {

class MoveDown : public engine::Cloneable<MoveDown, IPlayerCommand> {
 public:
  static constexpr std::string_view kClassName = "MoveDown";
  void Execute(PlayerController& playerController) override {
    TraceCommand();
    GestureLessons::Learn(scene().settings(), Gesture::StepDown);
    // At the lane's lower limit this does nothing, yet the lesson is recorded.
    Move(playerController, -1);
  }
};

}  // namespace game
