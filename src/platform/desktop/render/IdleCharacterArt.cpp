/*
 * Draws the waiting figure and its ground shadow from one periodic value of the clock. That value
 * lifts the centre, thins the shadow and stretches the body, so the three stay in step without any
 * stored state. The shadow goes down first, so the figure covers it.
 */
#include "platform/desktop/render/IdleCharacterArt.hpp"

#include <algorithm>
#include <cmath>

#include "platform/desktop/render/ArtMath.hpp"
#include "platform/desktop/render/CharacterArt.hpp"
#include "platform/desktop/render/ShapeFrame.hpp"

namespace desktop::render {
namespace {

// The figure's own shape (its sprite is 0.8 by 0.9), sized to the box's height.
constexpr float kAspect = 0.8f / 0.9f;
constexpr float kHeightShare = 0.7f;

float Bob(double time) { return std::sin(static_cast<float>(time / IdleCharacterArt::kBobSeconds) * kTau); }

}  // namespace

engine::Vector2 IdleCharacterArt::Centre(const engine::Rect& box, double time) {
  const float rest = box.y + box.height * 0.5f;
  // The sine is remapped to 0..1, so the figure only rises from its rest height, by at most 6% of
  // the box's height.
  return {box.x + box.width * 0.5f, rest - box.height * 0.06f * (0.5f + 0.5f * Bob(time))};
}

void IdleCharacterArt::Draw(Canvas& canvas, const engine::Rect& box, int character, engine::Color tint, double time) {
  // The tighter side of the box decides: in a 100 by 200 box the height is min(140, 78.75) =
  // 78.75, which makes the figure 70 wide.
  const float height = std::min(box.height * kHeightShare, box.width * kHeightShare / kAspect);
  const float rise = 0.5f + 0.5f * Bob(time);
  // Measured from the box's middle and not from the bobbing centre, so the shadow stays put while
  // the figure moves.
  const engine::Vector2 ground{box.x + box.width * 0.5f, box.y + box.height * 0.5f + height * 0.55f};
  canvas.FillEllipse(ground, {height * (0.42f - 0.08f * rise), height * (0.09f - 0.02f * rise)},
                     Tinted(Rgb(0x0A0618, 0.45f), tint), Tinted(Rgb(0x0A0618, 0.0f), tint));
  // Breathing: a little wider as it settles, a little taller as it rises.
  const float stretch = 1.0f + 0.035f * (rise - 0.5f);
  // Dividing the width by the factor that multiplies the height keeps the figure's area constant.
  const engine::Vector2 half{height * kAspect * 0.5f / stretch, height * 0.5f * stretch};
  CharacterArt::Draw(canvas, ShapeFrame(Centre(box, time), {half.x, 0.0f}, {0.0f, -half.y}), character, tint, time);
}

}  // namespace desktop::render
