/*
 * Button command that records the jump lesson, then hands the lane change to the shared base code.
 */
#pragma once

#include <string_view>

#include "engine/object/Ref.hpp"
#include "engine/object/RefVisitor.hpp"
#include "engine/object/Scene.hpp"
#include "game/player/IPlayerCommand.hpp"
#include "game/track/CreateMap.hpp"
#include "game/ui/GestureLessons.hpp"

namespace game {

// Jumps the figure across to the other lane.
class ChangeRole : public engine::Cloneable<ChangeRole, IPlayerCommand> {
 public:
  static constexpr std::string_view kClassName = "ChangeRole";
  engine::Ref<CreateMap> createMap;

  void Execute(PlayerController& playerController) override {
    TraceCommand();
    GestureLessons::Learn(scene().settings(), Gesture::Jump);
    // Qualified because the bare name here means this class, not the inherited method. With no
    // square above, it returns without moving the figure.
    IPlayerCommand::ChangeRole(playerController, *createMap);
  }

  void VisitRefs(engine::RefVisitor& refs) override {
    IPlayerCommand::VisitRefs(refs);
    refs("createMap", createMap);
  }
};

}  // namespace game
