#include "platform/desktop/render/RunMoments.hpp"

#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/object/GameObject.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/FigureStates.hpp"
#include "game/player/PlayerController.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/track/CreateMap.hpp"
#include "game/track/SquarePart.hpp"
#include "game/track/TrackGeometry.hpp"

namespace desktop::render {
namespace {

using engine::GameObject;
namespace geometry = game::track_geometry;

constexpr float kHalfWidth = geometry::kSquareWidth * 0.5f;

bool Usable(const GameObject& square) { return square.activeInHierarchy() && game::HasAllParts(square.transform()); }

// The selected square of either lane.
const GameObject* SelectedSquare(const game::CreateMap& track) {
  for (const auto& lane : track.maps) {
    for (int i = 0; lane && i < lane->childCount(); ++i) {
      const GameObject& square = lane->GetChild(i).gameObject();
      if (Usable(square) && game::CreateMap::IsSelected(square.transform())) return &square;
    }
  }
  return nullptr;
}

// The face of the lane's square over `x`: bottom squares face up, top squares down.
std::optional<float> FaceAt(const game::CreateMap& track, bool bottomLane, float x) {
  const engine::Transform* lane = track.maps.size() > 1 ? track.maps[bottomLane ? 0 : 1].Get() : nullptr;
  for (int i = 0; lane && i < lane->childCount(); ++i) {
    const GameObject& square = lane->GetChild(i).gameObject();
    const engine::Vector3 at = square.transform().position();
    if (Usable(square) && std::fabs(at.x - x) <= kHalfWidth) {
      return bottomLane ? at.y + geometry::kSquareFace : at.y - geometry::kSquareFace;
    }
  }
  return std::nullopt;
}

}  // namespace

RunMoments RunMoments::Of(const engine::Scene& scene, const content::MainScene& main) {
  RunMoments moments;
  const GameObject* player = main.player;
  const game::GameManager* manager = main.gameManager;
  const game::PlayerMotor* motor = manager ? manager->playerMotor.Get() : nullptr;
  if (!player || !player->activeInHierarchy() || !motor || !main.createMap || !main.playerController ||
      main.playerController->isDead) {
    return moments;
  }
  // The figure runs at the motor's speed, which changes only as the score rises.
  const float step = motor->speed * scene.deltaTime();
  if (!(step > 0.0f)) return moments;
  const engine::Vector2 feet = player->transform().position().XY();

  // The score rises in the figure's step of the first frame its ray, straight down from its feet
  // as they stood after the frame before, meets the next square; the figure has run on since.
  if (const GameObject* selected = SelectedSquare(*main.createMap); selected && manager->score > 0) {
    const float run = feet.x - (selected->transform().position().x - kHalfWidth);
    const int age = static_cast<int>(std::floor(run / step + 1e-3f)) - 1;
    if (age >= 0) moments.scoreAge = age;
  }

  // A jump plays the figure's lane change from its own frame, and leaves the figure's x as it was.
  const auto* animator = player->GetComponent<engine::Animator>();
  const engine::AnimationState* state = animator ? animator->CurrentState(0) : nullptr;
  if (state && state->name == game::figure_state::kChangeRole && animator->StateTime(0) < state->length) {
    const int age = static_cast<int>(std::lround(animator->StateTime(0) / scene.deltaTime())) - 1;
    const float x = feet.x - step * static_cast<float>(age + 1);
    const bool fromBottom = feet.y >= 0.0f;
    moments.jump = Jump{age, {x, FaceAt(*main.createMap, fromBottom, x).value_or(-feet.y)}};
  }
  return moments;
}

}  // namespace desktop::render
