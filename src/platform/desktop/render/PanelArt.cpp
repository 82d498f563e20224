/*
 * Paints the card and button surfaces into textures held by the shape cache, then draws those
 * textures at the wanted place. The callbacks paint in the texture's own coordinates from 0,0, so
 * position stays out of the cached picture.
 */
#include "platform/desktop/render/PanelArt.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/desktop/render/ArtMath.hpp"

namespace desktop::render {
namespace {

using engine::Rect;

// Rounds to whole pixels, since textures have whole sizes; the same rounded size is used for
// drawing, so the picture is not rescaled.
int Pixels(float length) { return static_cast<int>(std::lround(length)); }

}  // namespace

void PanelArt::Card(Canvas& canvas, ShapeCache& shapes, const Rect& rect, float radius, uint32_t top, uint32_t bottom) {
  const int width = Pixels(rect.width);
  const int height = Pixels(rect.height);
  // A fifteenth of the radius, so a radius of 60 gives a border of 4, and never under one pixel.
  const float border = std::max(1.0f, radius / 15.0f);
  // Colours and radius go into the key because they change the picture; a new input to the
  // painting must be added too.
  const std::string key =
      "card-" + std::to_string(top) + "-" + std::to_string(bottom) + "-" + std::to_string(Pixels(radius));
  SDL_Texture* texture = shapes.Get(key, width, height, [&](Canvas& painter) {
    const Rect box{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    painter.FillRoundedRect(box, radius, Rgb(top), Rgb(bottom));
    painter.StrokeRoundedRect(box, radius, border, Rgb(0xB8A6FF, 0.35f));
  });
  canvas.DrawTexture(texture, {rect.x, rect.y, static_cast<float>(width), static_cast<float>(height)},
                     engine::Color::white, static_cast<int>(std::ceil(radius)));
}

void PanelArt::Button(Canvas& canvas, ShapeCache& shapes, const Rect& rect, float unit, Pill kind, float alpha) {
  const int width = Pixels(rect.width);
  const int height = Pixels(rect.height);
  // How far the shadow drops, at least one pixel. The texture is taller by this much, so at a unit
  // of 0.5 the shadow hangs 4 pixels below the rectangle given.
  const int lift = std::max(1, Pixels(8.0f * unit));
  const float radius = std::min(rect.height * 0.5f, 90.0f * unit);
  const bool primary = kind == Pill::Primary;
  SDL_Texture* texture =
      shapes.Get(primary ? "pill-primary" : "pill-secondary", width, height + lift, [&](Canvas& painter) {
        const Rect box{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
        painter.FillRoundedRect({box.x, box.y + static_cast<float>(lift), box.width, box.height}, radius,
                                Rgb(0x0A0618, 0.55f));
        if (primary) {
          painter.FillRoundedRect(box, radius, Rgb(0xFFD36B), Rgb(0xFF8A3D));
          // A gloss along the top.
          painter.FillRoundedRect({radius * 0.5f, box.height * 0.08f, box.width - radius, box.height * 0.3f},
                                  box.height * 0.15f, Rgb(0xFFFFFF, 0.35f), Rgb(0xFFFFFF, 0.0f));
        } else {
          painter.FillRoundedRect(box, radius, Rgb(0x4B3E8C), Rgb(0x2C2460));
          painter.StrokeRoundedRect(box, radius, std::max(1.0f, 3.0f * unit), Rgb(0xB8A6FF, 0.5f));
        }
      });
  // Opacity is applied here and not in the painting, so a dimmed button uses the same texture as a
  // full one.
  canvas.DrawTexture(texture, {rect.x, rect.y, static_cast<float>(width), static_cast<float>(height + lift)},
                     WithAlpha(engine::Color::white, alpha), static_cast<int>(std::ceil(radius)) + lift);
}

}  // namespace desktop::render
