#include "game/track/RotateAround.hpp"

#include "engine/math/Quaternion.hpp"
#include "engine/object/RefVisitor.hpp"
#include "engine/object/Scene.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/PlayerController.hpp"

namespace game {

void RotateAround::Update() {
  if (playerController->isDead || !gameManager->isPlay) return;
  // Half a turn a second at speed 1, clockwise, about the object's own z axis.
  const float degrees = -180.0f * scene().deltaTime() * speed;
  engine::Transform& own = transform();
  own.SetLocalEulerAngles((own.localRotation() * engine::Quaternion::Euler({0.0f, 0.0f, degrees})).EulerAngles());
}

void RotateAround::VisitRefs(engine::RefVisitor& refs) {
  refs("playerController", playerController);
  refs("gameManager", gameManager);
}

}  // namespace game
