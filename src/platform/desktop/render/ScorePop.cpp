/*
 * Works out how the score looks in the frames after it rises, and paints the "+1", ring and sparks
 * around it. The constructor fixes an age in frames and whether a level-up goes with it; scale,
 * tint and drawing all follow from those. Nothing here advances the age, so an object describes a
 * single frame.
 */
#include "platform/desktop/render/ScorePop.hpp"

#include <algorithm>
#include <cmath>

#include "platform/desktop/render/ArtMath.hpp"
#include "platform/desktop/render/Stamp.hpp"

namespace desktop::render {
namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;

const Color kGold = Rgb(0xFFD66B);
constexpr int kRiseFrames = 3;
constexpr int kSparks = 10;
constexpr int kFewSparks = 4;

// 0 at rest, up to 1 within a few frames, easing back to 0 at `frames`.
float Swell(int age, int frames) {
  // Ages 0, 1 and 2 give 0.25, 0.5 and 0.75, so the first frame already shows; the peak of 1 comes
  // at age 3 from the easing below. `frames` must be above kRiseFrames, since their difference is
  // the divisor.
  if (age < kRiseFrames) return static_cast<float>(age + 1) / (kRiseFrames + 1);
  return 1.0f - EaseOutCubic(static_cast<float>(age - kRiseFrames) / static_cast<float>(frames - kRiseFrames));
}

}  // namespace

ScorePop::ScorePop(const RunMoments& moments, std::optional<float> rankUp, bool reducedMotion)
    : reducedMotion_(reducedMotion) {
  if (moments.scoreAge && *moments.scoreAge < kPlusFrames) age_ = moments.scoreAge;
  levelUp_ = age_ && rankUp && *rankUp < 1.0f;
}

float ScorePop::Scale() const {
  if (!age_) return 1.0f;
  if (levelUp_) return *age_ < kLevelPopFrames ? 1.0f + 0.55f * Swell(*age_, kLevelPopFrames) : 1.0f;
  // The age runs on to 27 for the "+1", so a plain pop has to be cut off at its own, shorter
  // length.
  return *age_ < kPopFrames ? 1.0f + 0.35f * Swell(*age_, kPopFrames) : 1.0f;
}

Color ScorePop::Tint(Color rest) const {
  if (!age_ || !levelUp_) return rest;
  // Back to its own colour a little before the swell has settled.
  return Mix(WithAlpha(kGold, rest.a), rest, EaseInCubic(static_cast<float>(*age_) / (kLevelPopFrames - 4)));
}

void ScorePop::Draw(Canvas& canvas, ShapeCache& shapes, TextCache& text, const Rect& score, float size,
                    float width) const {
  if (!age_) return;
  const Vector2 middle{score.x + score.width * 0.5f, score.y + score.height * 0.5f};
  const float t = static_cast<float>(*age_) / kPlusFrames;
  // Right of the number, rising by half the number's size, fading in the second half of its time.
  const float plusSize = size * 0.6f;
  const Rect plus{middle.x + width * 0.5f * Scale() + size * 0.05f, middle.y - size * (0.55f + 0.5f * EaseOutCubic(t)),
                  plusSize * 2.2f, plusSize * 1.2f};
  const float alpha = 1.0f - Clamp01((t - 0.5f) / 0.5f);
  text.Draw(canvas, "+1", {plus.x + plusSize * 0.06f, plus.y + plusSize * 0.06f, plus.width, plus.height}, plusSize,
            Rgb(0x0A0618, 0.55f * alpha));
  text.Draw(canvas, "+1", plus, plusSize, Faded(kGold, alpha));
  if (!levelUp_ || *age_ >= kLevelPopFrames) return;
  const float p = static_cast<float>(*age_) / kLevelPopFrames;
  // Stamps copy with the canvas's current blend, so it is set before them and put back to Normal
  // after the last spark.
  canvas.SetBlend(Canvas::Blend::Add);
  Stamp::Ring(canvas, shapes, middle, size * (0.4f + 1.6f * EaseOutCubic(p)), std::max(1.0f, size * 0.12f * (1.0f - p)),
              Faded(kGold, 0.8f * (1.0f - p)));
  const int sparks = reducedMotion_ ? kFewSparks : kSparks;
  for (int k = 0; k < sparks; ++k) {
    // Ten sparks have 36 degrees each and stray up to 18 within that. The hash takes only k and a
    // constant, so a spark keeps its course from frame to frame.
    const float angle = kTau * (static_cast<float>(k) + 0.5f * Hash01(k, 61)) / static_cast<float>(sparks);
    const float reach = size * (0.6f + (1.2f + 0.6f * Hash01(k, 62)) * EaseOutCubic(p));
    const float star = size * 0.14f * (1.0f - p);
    Stamp::Star(canvas, shapes, middle + Vector2{std::cos(angle), std::sin(angle)} * reach, star, star * 0.4f, 4,
                p * kPi, Faded(Mix(kGold, Color::white, Hash01(k, 63)), 1.0f - p));
  }
  canvas.SetBlend(Canvas::Blend::Normal);
}

}  // namespace desktop::render
