#include "game/player/CameraController.hpp"

namespace game {

// PLACEHOLDER: not built yet.
void CameraController::MultipleResolution() {}
void CameraController::MoveToPlayer() {}
void CameraController::Start() {}

}  // namespace game
