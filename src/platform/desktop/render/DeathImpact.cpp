/*
 * Works out the effects of a death from the time spent in the player's die state, with nothing
 * remembered between frames. Of reads the animator and yields a DeathImpact only while the moment
 * lasts. Shake and Whiten then give the figure's offset and wash, and Draw adds the veil, glow,
 * ring and sparks. All four work from the same seconds, so they stay in step.
 */
#include "platform/desktop/render/DeathImpact.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/object/GameObject.hpp"
#include "game/player/FigureStates.hpp"
#include "platform/desktop/render/ArtMath.hpp"
#include "platform/desktop/render/Stamp.hpp"

namespace desktop::render {
namespace {

using engine::Color;
using engine::Vector2;

constexpr float kShakeSeconds = 0.35f;
constexpr float kShakeReach = 0.16f;  // world units at its start
constexpr float kShakeHertz = 14.0f;
constexpr float kFlashSeconds = 0.18f;
// Under reduced motion the one flash takes this long to rise and fall: well under three a second.
constexpr float kSlowFlashSeconds = 0.5f;
constexpr float kBurstSeconds = 0.45f;
// Halved into mirrored pairs in Draw, so keep both counts even or one spark is lost.
constexpr int kSparks = 18;
constexpr int kFewSparks = 6;

}  // namespace

std::optional<DeathImpact> DeathImpact::Of(const content::MainScene& main, bool reducedMotion) {
  const engine::GameObject* player = main.player;
  const auto* animator = player && player->activeInHierarchy() ? player->GetComponent<engine::Animator>() : nullptr;
  const engine::AnimationState* state = animator ? animator->CurrentState(0) : nullptr;
  if (!state || state->name != game::figure_state::kDie) return std::nullopt;
  // A finished state holds at its length, which ends the moment too.
  const float seconds = animator->StateTime(0);
  // With a state only 0.4 seconds long, the time stops at 0.4 and would never reach kSeconds; the
  // smaller limit ends the effect.
  if (seconds >= std::min(kSeconds, state->length)) return std::nullopt;
  return DeathImpact(seconds, reducedMotion);
}

Vector2 DeathImpact::Shake(float unit) const {
  if (reducedMotion_ || seconds_ >= kShakeSeconds) return {};
  // The swing shrinks linearly. At 0.175 seconds and 100 pixels a unit, it reaches 16 * 0.5 = 8
  // pixels sideways and 4 vertically.
  const float left = 1.0f - seconds_ / kShakeSeconds;
  const float reach = kShakeReach * unit * left;
  const float phase = seconds_ * kShakeHertz * kTau;
  return {reach * std::sin(phase), reach * 0.5f * std::sin(phase * 1.7f + 1.0f)};
}

float DeathImpact::Whiten() const {
  // Starts at 0, peaks at 0.6 after 0.25 seconds and is back at 0 as kSeconds runs out, whereas
  // the normal flash starts at full white.
  if (reducedMotion_) return 0.6f * std::sin(kPi * Clamp01(seconds_ / kSlowFlashSeconds));
  return 1.0f - Clamp01(seconds_ / kFlashSeconds);
}

void DeathImpact::Draw(Canvas& canvas, ShapeCache& shapes, Vector2 centre, float unit,
                       const engine::Rect& frame) const {
  canvas.SetBlend(Canvas::Blend::Add);
  if (!reducedMotion_) {
    const float veil = 1.0f - Clamp01(seconds_ / kFlashSeconds);
    if (veil > 0.0f) canvas.FillRect(frame, Rgb(0xFFFFFF, 0.35f * veil));
  }
  const float glow = Whiten();
  if (glow > 0.0f)
    Stamp::Glow(canvas, shapes, centre, {1.1f * unit, 1.1f * unit}, Rgb(0xFFF4E0, 0.8f * glow), Rgb(0xFFF4E0, 0.0f));

  const float p = Clamp01(seconds_ / kBurstSeconds);
  if (p < 1.0f) {
    const float ring = EaseOutCubic(p) * 1.3f * unit;
    Stamp::Ring(canvas, shapes, centre, ring, std::max(1.0f, 0.12f * unit * (1.0f - p)),
                Rgb(0xFFD9A0, 0.7f * (1.0f - p)));
    // Half the sparks fly to the right, the other half as their mirror image to the left, so the
    // burst is centred on the figure.
    const int pairs = (reducedMotion_ ? kFewSparks : kSparks) / 2;
    // With 9 pairs, k = 0 and k = 9 share spark 0 and thus its hashes. A hash of 0.5 gives turn
    // 0.5 / 9, an angle of -80 degrees and its mirror at 260.
    for (int k = 0; k < 2 * pairs; ++k) {
      const int spark = k % pairs;
      const float turn = (static_cast<float>(spark) + 0.2f + 0.6f * Hash01(spark, 41)) / static_cast<float>(pairs);
      const float rightward = kPi * (turn - 0.5f);
      const float angle = k < pairs ? rightward : kPi - rightward;
      const float reach = (0.7f + 0.9f * Hash01(spark, 42)) * EaseOutCubic(p) * unit;
      const Vector2 at = centre + Vector2{std::cos(angle), std::sin(angle)} * reach;
      const float size = (1.0f - p) * (0.16f + 0.1f * Hash01(spark, 43)) * unit;
      const Color color = Mix(Rgb(0xFFFFFF), Rgb(0xFF8A3D), Hash01(spark, 44));
      Stamp::Star(canvas, shapes, at, size, size * 0.35f, 4, angle, Faded(color, 1.0f - p * p));
    }
  }
  canvas.SetBlend(Canvas::Blend::Normal);
}

}  // namespace desktop::render
