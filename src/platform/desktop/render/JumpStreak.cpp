/*
 * Paints a fading band of light between two points, purely from the arguments, so the caller keeps
 * the take-off point and the age. Age gives a life value that dims every layer, narrows the head
 * and pulls the tail forward. A wide warm band, a thinner white core and a row of glows are added
 * on top of each other.
 */
#include "platform/desktop/render/JumpStreak.hpp"

#include <cmath>

#include "platform/desktop/render/ArtMath.hpp"
#include "platform/desktop/render/Stamp.hpp"

namespace desktop::render {
namespace {

using engine::Color;
using engine::Vector2;

const Color kLight = Rgb(0xFFF1C2);
constexpr int kGhosts = 4;

}  // namespace

void JumpStreak::Draw(Canvas& canvas, ShapeCache& shapes, Vector2 from, Vector2 to, float width, int age) {
  if (age < 0 || age >= kFrames) return;
  // Runs from 1 at age 0 to 1/15 at age 14, the last frame drawn.
  const float life = 1.0f - static_cast<float>(age) / kFrames;
  const Vector2 along = to - from;
  const float length = std::sqrt(along.x * along.x + along.y * along.y);
  // Under a pixel there is no useful direction, and returning here also keeps the division below
  // away from zero.
  if (length < 1.0f) return;
  const Vector2 side = Vector2{-along.y, along.x} * (1.0f / length);
  // The tail catches up with the figure as the streak fades.
  const Vector2 tail = Lerp(from, to, 0.6f * (1.0f - life));
  const float head = width * 0.5f * (0.5f + 0.5f * life);
  const float thin = width * 0.06f;
  // Additive blending makes the overlapping layers brighten each other; it has to go back to
  // Normal at the end, or whatever is drawn next would be added too.
  canvas.SetBlend(Canvas::Blend::Add);
  canvas.FillQuad(tail + side * thin, to + side * head, to - side * head, tail - side * thin, Faded(kLight, 0.0f),
                  Faded(kLight, 0.7f * life), Faded(kLight, 0.7f * life), Faded(kLight, 0.0f));
  canvas.FillQuad(tail + side * (thin * 0.4f), to + side * (head * 0.35f), to - side * (head * 0.35f),
                  tail - side * (thin * 0.4f), Faded(Color::white, 0.0f), Faded(Color::white, 0.8f * life),
                  Faded(Color::white, 0.8f * life), Faded(Color::white, 0.0f));
  for (int k = 1; k <= kGhosts; ++k) {
    // With four ghosts the shares are 0.2, 0.4, 0.6 and 0.8, so none sits on the tail or on the
    // figure itself, and they grow and brighten towards the head.
    const float share = static_cast<float>(k) / (kGhosts + 1);
    const float radius = head * (0.4f + 0.6f * share);
    Stamp::Glow(canvas, shapes, Lerp(tail, to, share), {radius, radius}, Faded(kLight, 0.35f * life * share),
                Faded(kLight, 0.0f));
  }
  canvas.SetBlend(Canvas::Blend::Normal);
}

}  // namespace desktop::render
