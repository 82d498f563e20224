#include "game/player/PlayerMotor.hpp"

#include "engine/object/GameObject.hpp"
#include "engine/object/RefVisitor.hpp"
#include "engine/object/Scene.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/PlayerController.hpp"

namespace game {

void PlayerMotor::Start() {
  rb2D = gameObject().GetComponent<engine::Rigidbody2D>();
  playerController = gameObject().GetComponent<PlayerController>();
}

// The figure's own x axis is world +x in both orientations, so it always runs to the right.
void PlayerMotor::Move() {
  if (playerController->isDead || !gameManager->isPlay) return;
  transform().Translate({speed * scene().deltaTime(), 0.0f, 0.0f});
}

void PlayerMotor::VisitRefs(engine::RefVisitor& refs) {
  // Taken on the first frame.
  refs("rb2D", rb2D, engine::Wiring::Optional);
  refs("playerController", playerController, engine::Wiring::Optional);
  refs("gameManager", gameManager);
}

}  // namespace game
