/*
 * Draws the player's figure from the scene's object tree: the player's first child is the visual,
 * whose first child is the body and second the trail. Draw paints the trail, then reads the
 * animator to turn the current state into size, squash and tint, and hands the result to
 * CharacterArt. A white glow goes on last when asked for. Positions are taken from the transforms
 * and turned into pixels by the WorldView; the scene is only read.
 */
#include "platform/desktop/render/FigurePainter.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/player/FigureStates.hpp"
#include "platform/desktop/render/ArtMath.hpp"
#include "platform/desktop/render/CharacterArt.hpp"
#include "platform/desktop/render/ShapeFrame.hpp"
#include "platform/desktop/render/SpriteName.hpp"
#include "platform/desktop/render/SpriteSize.hpp"
#include "platform/desktop/render/Stamp.hpp"

namespace desktop::render {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// Does no range check, so callers test childCount first.
const GameObject& ChildOf(const GameObject& object, int index) {
  return object.transform().GetChild(index).gameObject();
}

// The figure's body, when it is drawn at all: the player shown, with its visual and body.
const GameObject* Body(const content::MainScene& main) {
  const GameObject* player = main.player;
  if (!player || !player->activeInHierarchy() || player->transform().childCount() == 0) return nullptr;
  const GameObject& visual = ChildOf(*player, 0);
  if (visual.transform().childCount() == 0) return nullptr;
  const GameObject& body = ChildOf(visual, 0);
  const auto* sprite = body.GetComponent<engine::SpriteRenderer>();
  return sprite && sprite->enabled() && body.activeInHierarchy() ? &body : nullptr;
}

}  // namespace

// Leaves out the shift given to Draw, so callers that shake the figure add it themselves.
std::optional<Vector2> FigurePainter::BodyCentre(const content::MainScene& main, const WorldView& view) {
  const GameObject* body = Body(main);
  if (!body) return std::nullopt;
  return view.ToScreen(body->transform().position().XY());
}

void FigurePainter::Draw(Vector2 shift, float whiten, bool withTrail) {
  const GameObject* player = main_.player;
  if (!player || !player->activeInHierarchy() || player->transform().childCount() == 0) return;
  const GameObject& visual = ChildOf(*player, 0);
  // Painted before the body so the puffs lie behind it, and before the Body check, so a hidden
  // body does not stop the trail.
  if (withTrail && visual.transform().childCount() > 1) Trail(ChildOf(visual, 1), shift);
  const GameObject* body = Body(main_);
  if (!body) return;
  const auto& sprite = *body->GetComponent<engine::SpriteRenderer>();
  const Vector2 size = WorldSize(*body, sprite);
  float squash = 1.0f;
  float grow = 1.0f;
  Color tint = sprite.color;
  // The figure's own animator: it pops in when it appears, squashes as it changes lanes, and
  // greys and sinks when it dies.
  if (const auto* animator = player->GetComponent<engine::Animator>()) {
    const engine::AnimationState* state = animator->CurrentState(0);
    // A missing state or one of zero length counts as finished, which also avoids dividing by
    // zero.
    const float share = state && state->length > 0.0f ? Clamp01(animator->StateTime(0) / state->length) : 1.0f;
    if (state && state->name == game::figure_state::kPlayerAppear) grow = EaseOutBack(share);
    // Halfway through, squash is 0.7: the height shrinks to 0.7 and the width grows by 1 / 0.7,
    // about 1.43, so the area stays the same. It is back to 1 at the end.
    if (state && state->name == game::figure_state::kChangeRole) squash = 1.0f - 0.3f * std::sin(share * kPi);
    if (state && state->name == game::figure_state::kDie) {
      tint = Mix(tint, Rgb(0x7A7890, tint.a), share);
      grow = 1.0f - 0.25f * share;
    }
  }
  const engine::Transform& frame = body->transform();
  const Vector2 across = view_.ToScreenDirection(frame.right().XY()) * (size.x * 0.5f * grow / squash);
  const Vector2 up = view_.ToScreenDirection(frame.up().XY()) * (size.y * 0.5f * grow * squash);
  const Vector2 centre = view_.ToScreen(frame.position().XY()) + shift;
  const int index = SpriteIndex(sprite.sprite.name, "character-").value_or(0);
  // Standing still on a lane, upright or on its head, it is copied from its picture.
  const bool upright = std::fabs(across.y) < 1e-3f * std::fabs(across.x) && std::fabs(up.x) < 1e-3f * std::fabs(up.y);
  // Pictures are kept by size, so a figure whose size changes from frame to frame would need a new
  // one each time. The exact comparison works because both values stay at their initial 1 outside
  // the animated states.
  if (upright && grow == 1.0f && squash == 1.0f) {
    CharacterArt::DrawUpright(canvas_, shapes_, centre, {across.x, -up.y}, index, tint, time_);
  } else {
    CharacterArt::Draw(canvas_, ShapeFrame(centre, across, up), index, tint, time_);
  }
  if (whiten <= 0.0f) return;
  // The picture's own colours are only ever darkened by a tint, so white light is added over it.
  const float radius = std::max(std::fabs(across.x) + std::fabs(up.x), std::fabs(across.y) + std::fabs(up.y));
  canvas_.SetBlend(Canvas::Blend::Add);
  Stamp::Glow(canvas_, shapes_, centre, {radius, radius}, Rgb(0xFFFFFF, Clamp01(whiten)), Rgb(0xFFFFFF, 0.0f));
  canvas_.SetBlend(Canvas::Blend::Normal);
}

// Short-lived puffs left behind the figure, each placed by the time alone.
void FigurePainter::Trail(const GameObject& trail, Vector2 shift) {
  // The emitter only supplies its colours and whether it plays; the puffs are computed below.
  const auto* emitter = trail.GetComponent<engine::ParticleSystem>();
  if (!emitter || !trail.activeInHierarchy() || !emitter->isPlaying()) return;
  constexpr int kPuffs = 16;
  constexpr double kLife = 0.45;
  const Vector2 origin = trail.transform().position().XY();
  const Vector2 up = trail.transform().up().XY();
  const float unit = view_.pixelsPerUnit();
  canvas_.SetBlend(Canvas::Blend::Add);
  for (int k = 0; k < kPuffs; ++k) {
    // Puffs are spaced a sixteenth of a life apart. At 0.9 seconds, puff 4 is at 2 + 0.25 cycles:
    // generation 2, a quarter through its life.
    const double cycles = time_ / kLife + static_cast<double>(k) / kPuffs;
    const auto generation = static_cast<int>(std::floor(cycles));
    const auto age = static_cast<float>(cycles - std::floor(cycles));
    const float drift = (Hash01(k, generation) - 0.5f) * 0.5f;
    // Measured from the trail's present position, so the whole plume moves with the figure while
    // each puff slides 1.6 units to the left.
    const Vector2 at = origin + Vector2{-1.6f * age, 0.0f} + up * (drift * age);
    // The generation feeds both hashes, giving a puff new drift and colour at each rebirth. The +
    // 9 keeps the colour from following the drift.
    const Color color = Mix(emitter->startColorMin, emitter->startColorMax, Hash01(k, generation + 9));
    const float radius = (0.16f - 0.1f * age) * unit;
    // Opacity reaches zero at the end of a life, which hides the jump back to the origin.
    Stamp::Glow(canvas_, shapes_, view_.ToScreen(at) + shift, {radius, radius}, Faded(color, 0.8f * (1.0f - age)),
                Faded(color, 0.0f));
  }
  canvas_.SetBlend(Canvas::Blend::Normal);
}

}  // namespace desktop::render
