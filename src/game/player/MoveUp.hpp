/*
 * Button command that records the step-up lesson, then raises the figure together with its square.
 */
#pragma once

#include <string_view>

#include "engine/object/Scene.hpp"
#include "game/player/IPlayerCommand.hpp"
#include "game/ui/GestureLessons.hpp"

namespace game {

class MoveUp : public engine::Cloneable<MoveUp, IPlayerCommand> {
 public:
  static constexpr std::string_view kClassName = "MoveUp";
  void Execute(PlayerController& playerController) override {
    TraceCommand();
    GestureLessons::Learn(scene().settings(), Gesture::StepUp);
    // Up means greater world y, even for a figure turned over.
    Move(playerController, 1);
  }
};

}  // namespace game
