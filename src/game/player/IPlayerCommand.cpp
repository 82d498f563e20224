#include "game/player/IPlayerCommand.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/object/RefVisitor.hpp"
#include "engine/object/Scene.hpp"
#include "engine/physics/Physics2D.hpp"
#include "game/player/FigureStates.hpp"
#include "game/player/NewFunction.hpp"
#include "game/player/PlayerController.hpp"
#include "game/track/CreateMap.hpp"
#include "game/ui/AudioManager.hpp"

namespace game {
namespace {

// True when a square of the lane of `square`, at height `y`, may not go one step further in
// `directionValue` (+1 up, -1 down).
bool AtHeightLimit(const PlayerController& player, const engine::GameObject& square, float y, int32_t directionValue) {
  if (square.CompareTag("WallBot")) {
    if (directionValue == -1 && y <= player.botDownTheshHold) return true;
    if (directionValue == 1 && y >= player.botUpTheshHold) return true;
  }
  if (square.CompareTag("WallTop")) {
    if (directionValue == -1 && y <= player.topDownThreshHold) return true;
    if (directionValue == 1 && y >= player.topUpThreshHold) return true;
  }
  return false;
}

}  // namespace

engine::RaycastHit2D IPlayerCommand::RayAlongFigure(const PlayerController& playerController,
                                                    const engine::Transform& origin, int32_t direction) {
  engine::Scene& scene = playerController.scene();
  const engine::Vector3 along = playerController.transform().up() * static_cast<float>(direction);
  return scene.physics().Raycast(origin.position().XY(), along.XY(), kRayLength, playerController.wallMask);
}

engine::GameObject* IPlayerCommand::ObjectBelow(const PlayerController& playerController, int32_t direction) const {
  const engine::RaycastHit2D hit = RayAlongFigure(playerController, *playerController.raycastPos, direction);
  return hit ? &hit.collider->gameObject() : nullptr;
}

// The square and the figure on it move together, so the square can be brought level with the
// next one before the figure runs onto it. A move given while one is under way goes one level on
// from where that one was going, so the square only ever comes to rest on a level.
void IPlayerCommand::Move(PlayerController& playerController, int32_t directionValue) {
  engine::GameObject* below = ObjectBelow(playerController, -1);
  if (!below || playerController.isDead) return;
  NewFunction& mover = *newFunction;
  const engine::Vector2 square = mover.Destination(below->transform());
  if (AtHeightLimit(playerController, *below, square.y, directionValue)) return;

  const float step = static_cast<float>(directionValue) * playerController.yDelta;
  const float figureX = playerController.transform().position().x;
  const float figureY = mover.Destination(playerController.transform()).y;
  mover.StartCoroutine(mover.MoveToPoint(below->transform(), {square.x, square.y + step}, playerController.ySpeedMove,
                                         playerController.isDead));
  mover.StartCoroutine(mover.MoveToPoint(playerController.transform(), {figureX, figureY + step},
                                         playerController.ySpeedMove, playerController.isDead));
  audioManager->Source(SoundSource::Move).Play();
}

// The figure lands on the face of the facing square that looks towards its former lane, and
// turns over. Its height move in the old lane is left behind; a square it lands on while that
// square is still under way takes it along.
void IPlayerCommand::ChangeRole(PlayerController& playerController, CreateMap& createMap) {
  engine::GameObject* above = ObjectBelow(playerController, 1);
  if (!above) return;
  createMap.SetColorSquareSelect(above->transform());
  const engine::RaycastHit2D hit = RayAlongFigure(playerController, *playerController.raycastPos, 1);
  engine::Transform& figure = playerController.transform();
  figure.SetPosition({hit.point.x, hit.point.y, 0.0f});
  NewFunction& mover = *newFunction;
  mover.EndMove(figure);
  const float squareStillToGo = mover.Destination(above->transform()).y - above->transform().position().y;
  if (squareStillToGo != 0.0f) {
    mover.StartCoroutine(mover.MoveToPoint(figure, {hit.point.x, hit.point.y + squareStillToGo},
                                           playerController.ySpeedMove, playerController.isDead));
  }
  audioManager->Source(SoundSource::ChangeRole).Play();
  playerController.animator->Play(figure_state::kChangeRole);
  if (above->CompareTag("WallTop")) {
    createMap.SetSquareDeselectAll(*createMap.maps[0]);
    figure.SetEulerAngles({180.0f, 0.0f, 0.0f});
  }
  if (above->CompareTag("WallBot")) {
    createMap.SetSquareDeselectAll(*createMap.maps[1]);
    figure.SetEulerAngles({0.0f, 0.0f, 0.0f});
  }
}

void IPlayerCommand::TraceCommand() const {
  if (scene().traceSink) scene().Trace("cmd:" + ClassName());
}

void IPlayerCommand::VisitRefs(engine::RefVisitor& refs) {
  refs("newFunction", newFunction);
  refs("audioManager", audioManager);
}

}  // namespace game
