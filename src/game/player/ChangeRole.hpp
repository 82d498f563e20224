#pragma once

#include "engine/object/Ref.hpp"
#include "engine/object/RefVisitor.hpp"
#include "game/player/IPlayerCommand.hpp"
#include "game/track/CreateMap.hpp"

namespace game {

// Jumps the figure across to the other lane.
class ChangeRole : public engine::Cloneable<ChangeRole, IPlayerCommand> {
 public:
  engine::Ref<CreateMap> createMap;

  void Execute(PlayerController& playerController) override {
    TraceCommand();
    IPlayerCommand::ChangeRole(playerController, *createMap);
  }

  void VisitRefs(engine::RefVisitor& refs) override { refs("createMap", createMap); }
};

}  // namespace game
