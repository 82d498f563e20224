#pragma once

#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"

namespace game {

class PlayerController;

// Spins its object about its own z axis while a run is played and the player lives.
class RotateAround : public engine::Cloneable<RotateAround> {
 public:
  float speed = 1.0f;
  engine::Ref<PlayerController> playerController;

  void VisitRefs(engine::RefVisitor& refs) override;

 protected:
  void Update() override;
};

}  // namespace game
