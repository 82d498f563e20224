#include "platform/desktop/render/RunMoments.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/object/GameObject.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/FigureStates.hpp"

namespace desktop::render {
namespace {

bool Jumping(const engine::GameObject& player) {
  const auto* animator = player.GetComponent<engine::Animator>();
  const engine::AnimationState* state = animator ? animator->CurrentState(0) : nullptr;
  return state && state->name == game::figure_state::kChangeRole;
}

}  // namespace

void RunMoments::Observe(const engine::Scene& scene, const content::MainScene& main) {
  const uint64_t frame = scene.frameCount();
  if (seen_ && frame < frame_) *this = {};
  const bool firstLook = !seen_;
  seen_ = true;
  frame_ = frame;

  const int32_t score = main.gameManager ? main.gameManager->score : 0;
  // A score that falls is a new run starting, which is no moment of its own.
  if (!firstLook && score > score_) scoreRise_ = ScoreRise{frame, score};
  if (score < score_) scoreRise_.reset();
  score_ = score;

  const engine::GameObject* player = main.player;
  const bool shown = player && player->activeInHierarchy();
  if (!shown) {
    figureShown_ = false;
    return;
  }
  const engine::Transform& figure = player->transform();
  const bool upright = figure.up().y >= 0.0f;
  // The figure turns over as it lands in the other lane; a second life and a run start turn it
  // too, but without the jump's animation.
  if (figureShown_ && upright != upright_ && Jumping(*player)) jump_ = Jump{frame, feet_};
  figureShown_ = true;
  upright_ = upright;
  feet_ = figure.position().XY();
}

}  // namespace desktop::render
