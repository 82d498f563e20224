#pragma once

#include <string_view>

#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace game {

class GameManager;
class PlayerController;

// Runs the figure forward at the run's speed while playing and alive.
class PlayerMotor : public engine::Cloneable<PlayerMotor> {
 public:
  static constexpr std::string_view kClassName = "PlayerMotor";
  float speed = 1.5f;
  engine::Ref<engine::Rigidbody2D> rb2D;
  engine::Ref<PlayerController> playerController;

  void Move();

  // The managers it works with, wired by the scene data.
  engine::Ref<GameManager> gameManager;

  void VisitRefs(engine::RefVisitor& refs) override;

 protected:
  void Start() override;
  void Update() override { Move(); }
};

}  // namespace game
