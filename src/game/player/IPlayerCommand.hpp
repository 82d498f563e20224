#pragma once

#include <cstdint>

#include "engine/object/Component.hpp"
#include "engine/object/GameObject.hpp"
#include "engine/object/Ref.hpp"
#include "engine/object/Transform.hpp"
#include "engine/physics/RaycastHit2D.hpp"

namespace game {

class AudioManager;
class NewFunction;
class CreateMap;
class PlayerController;

// A command the player gives the figure, and the ray test that finds the square below or above it.
class IPlayerCommand : public engine::Component {
 public:
  // The managers it works with, wired by the scene data.
  engine::Ref<NewFunction> newFunction;
  engine::Ref<AudioManager> audioManager;

  void VisitRefs(engine::RefVisitor& refs) override;

  // How far the figure's rays look for a square.
  static constexpr float kRayLength = 50.0f;

  virtual void Execute(PlayerController& playerController) = 0;

  // The square along the figure's own up direction times `direction` (-1 below, +1 above).
  engine::GameObject* ObjectBelow(const PlayerController& playerController, int32_t direction) const;
  void Move(PlayerController& playerController, int32_t directionValue);
  void ChangeRole(PlayerController& playerController, CreateMap& createMap);

  // A ray from `origin` along the figure's own up direction times `direction`, against the squares.
  static engine::RaycastHit2D RayAlongFigure(const PlayerController& playerController, const engine::Transform& origin,
                                             int32_t direction);

 protected:
  // Tells the runner's trace which command ran.
  void TraceCommand() const;
};

}  // namespace game
