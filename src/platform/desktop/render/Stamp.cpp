#include "platform/desktop/render/Stamp.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/desktop/render/ArtMath.hpp"

namespace desktop::render {
namespace {

using engine::Color;
using engine::Vector2;

// A glow up to this radius is painted at its own size, to the pixel; beyond, sizes go up in steps
// of an eighth and a glow is shrunk by at most that much, which a soft edge does not show.
constexpr float kExact = 16.0f;
constexpr float kStep = 1.125f;

float GlowRadius(float radius) {
  if (radius <= kExact) return std::max(1.0f, std::round(radius));
  const float steps = std::ceil(std::log(radius / kExact) / std::log(kStep));
  return std::ceil(kExact * std::pow(kStep, steps));
}

// Thin lines and points would lose pixels shrunk, so stars and rings are painted to the pixel.
float ExactRadius(float radius) { return std::max(1.0f, std::round(radius)); }

int Byte(float share) { return static_cast<int>(std::lround(Clamp01(share) * 255.0f)); }

// A texture an odd number of pixels across, its shape centred on the middle pixel's centre so it
// comes out symmetric, with a pixel to spare around `reach`.
struct Pad {
  Vector2 reach;

  int Width() const { return 2 * static_cast<int>(std::ceil(reach.x)) + 3; }
  int Height() const { return 2 * static_cast<int>(std::ceil(reach.y)) + 3; }
  Vector2 Middle() const { return {static_cast<float>(Width()) * 0.5f, static_cast<float>(Height()) * 0.5f}; }

  // Copies the texture with its middle on `centre`, stretched by `scale`.
  void Place(Canvas& canvas, SDL_Texture* texture, Vector2 centre, Vector2 scale, Color tint) const {
    const Vector2 size{static_cast<float>(Width()) * scale.x, static_cast<float>(Height()) * scale.y};
    canvas.DrawTexture(texture, {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y}, tint, -1,
                       canvas.blend());
  }
};

}  // namespace

void Stamp::Glow(Canvas& canvas, ShapeCache& shapes, Vector2 centre, Vector2 radii, Color middle, Color rim) {
  const float strongest = std::max(middle.a, rim.a);
  if (strongest <= 0.0f || radii.x <= 0.0f || radii.y <= 0.0f) return;
  // White from the one alpha to the other, the brighter end opaque; the copy brings the colour.
  const int inner = Byte(middle.a / strongest);
  const int outer = Byte(rim.a / strongest);
  const Vector2 painted{GlowRadius(radii.x), GlowRadius(radii.y)};
  const Pad pad{painted};
  const std::string key = "glow-" + std::to_string(inner) + "-" + std::to_string(outer);
  SDL_Texture* texture = shapes.Get(key, pad.Width(), pad.Height(), [&](Canvas& painter) {
    painter.FillEllipse(pad.Middle(), painted, Rgb(0xFFFFFF, static_cast<float>(inner) / 255.0f),
                        Rgb(0xFFFFFF, static_cast<float>(outer) / 255.0f));
  });
  const Color& tint = middle.a >= rim.a ? middle : rim;
  pad.Place(canvas, texture, centre, {radii.x / painted.x, radii.y / painted.y}, WithAlpha(tint, strongest));
}

void Stamp::Star(Canvas& canvas, ShapeCache& shapes, Vector2 centre, float outerRadius, float innerRadius, int points,
                 float rotation, Color color) {
  if (color.a <= 0.0f || outerRadius <= 0.0f || points < 2) return;
  // A star looks the same turned by a point's width: its turn within that, in 32 steps, and its
  // inner radius to a 32nd of the outer.
  constexpr int kTurns = 32;
  constexpr int kWaists = 32;
  const float period = kTau / static_cast<float>(points);
  const int turn = static_cast<int>(std::lround(Fract(rotation / period) * kTurns)) % kTurns;
  const int waist = static_cast<int>(std::lround(Clamp01(innerRadius / outerRadius) * kWaists));
  const float painted = ExactRadius(outerRadius);
  const Pad pad{{painted, painted}};
  const std::string key = "star-" + std::to_string(points) + "-" + std::to_string(waist) + "-" + std::to_string(turn);
  SDL_Texture* texture = shapes.Get(key, pad.Width(), pad.Height(), [&](Canvas& painter) {
    painter.FillStar(pad.Middle(), painted, painted * static_cast<float>(waist) / kWaists, points,
                     period * static_cast<float>(turn) / kTurns, Color::white);
  });
  const float scale = outerRadius / painted;
  pad.Place(canvas, texture, centre, {scale, scale}, color);
}

void Stamp::Ring(Canvas& canvas, ShapeCache& shapes, Vector2 centre, float radius, float width, Color color) {
  if (color.a <= 0.0f || radius <= 0.0f || width <= 0.0f) return;
  const float painted = ExactRadius(radius);
  const float scale = radius / painted;
  // The line keeps its width however the ring is stretched, to a quarter of a pixel.
  const int quarters = std::max(1, static_cast<int>(std::lround(width / scale * 4.0f)));
  const float line = static_cast<float>(quarters) / 4.0f;
  const float reach = painted + line * 0.5f;
  const Pad pad{{reach, reach}};
  SDL_Texture* texture =
      shapes.Get("ring-" + std::to_string(quarters), pad.Width(), pad.Height(),
                 [&](Canvas& painter) { painter.StrokeArc(pad.Middle(), painted, line, 0.0f, kTau, Color::white); });
  pad.Place(canvas, texture, centre, {scale, scale}, color);
}

}  // namespace desktop::render
