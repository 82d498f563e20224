#pragma once

#include <string_view>

#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"

namespace game {

class GameManager;
class PlayerController;

// Spins its object about its own z axis while a run is played and the player lives.
class RotateAround : public engine::Cloneable<RotateAround> {
 public:
  static constexpr std::string_view kClassName = "RotateAround";
  float speed = 1.0f;
  engine::Ref<PlayerController> playerController;

  // The managers it works with, wired by the scene data.
  engine::Ref<GameManager> gameManager;

  void VisitRefs(engine::RefVisitor& refs) override;

 protected:
  void Update() override;
};

}  // namespace game
