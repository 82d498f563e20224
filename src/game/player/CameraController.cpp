#include "game/player/CameraController.hpp"

#include <algorithm>

#include "engine/object/GameObject.hpp"
#include "engine/object/RefVisitor.hpp"
#include "engine/object/Scene.hpp"
#include "engine/render/Camera.hpp"

namespace game {

void CameraController::Start() {
  if (useMultiple) MultipleResolution();
}

void CameraController::LateUpdate() {
  const engine::Screen& screen = scene().screen();
  if (useMultiple && (screen.width != fittedTo_.width || screen.height != fittedTo_.height)) MultipleResolution();
  MoveToPlayer();
}

// Screens narrower than 9:16 keep a 9:16 screen's width and show more height. Wider ones see a
// 9:16 frame of their height and no more: a shared board must show every player the same
// distance ahead, whatever the shape of their screen.
void CameraController::MultipleResolution() {
  const engine::Screen& screen = scene().screen();
  fittedTo_ = screen;
  const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
  engine::Camera& camera = *scene().mainCamera();
  camera.widestAspect = kReferenceAspect;
  camera.orthographicSize = aspect >= kReferenceAspect ? kReferenceSize : (kReferenceAspect / aspect) * kReferenceSize;
}

void CameraController::MoveToPlayer() {
  if (!player->gameObject().activeInHierarchy()) return;
  const float c = transform().position().x;
  const float p = player->position().x;
  const float t = std::clamp(scene().deltaTime() * speed, 0.0f, 1.0f);
  transform().SetPosition({c + (p + offset - c) * t, 0.0f, -10.0f});
}

void CameraController::VisitRefs(engine::RefVisitor& refs) { refs("player", player); }

}  // namespace game
