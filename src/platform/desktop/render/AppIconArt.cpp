/*
 * Paints the icon with the drawing code shared with the other art, on a software renderer over a
 * memory surface, so no window is needed. The pixels are then copied out as tightly packed RGBA.
 * When the surface or renderer cannot be made, the picture comes back empty.
 */
#include "platform/desktop/render/AppIconArt.hpp"

#include <SDL.h>

#include <cstddef>

#include "platform/desktop/render/ArtMath.hpp"
#include "platform/desktop/render/BackgroundArt.hpp"
#include "platform/desktop/render/Canvas.hpp"
#include "platform/desktop/render/CharacterArt.hpp"
#include "platform/desktop/render/ShapeCache.hpp"
#include "platform/desktop/render/ShapeFrame.hpp"
#include "platform/desktop/render/TrackArt.hpp"

namespace desktop::render {

engine::Picture PaintAppIcon(int size, float safe) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  engine::Picture picture;
  if (renderer) {
    // The canvas and its shapes go before the renderer they draw with.
    {
      Canvas canvas(renderer);
      ShapeCache shapes(renderer);
      const auto side = static_cast<float>(size);
      // Half the side the art keeps to: size 100 and safe 0.9 give 45.
      const float unit = side * safe / 2.0f;
      const float middle = side * 0.5f;
      BackgroundArt::Draw(canvas, shapes, {0.0f, 0.0f, side, side}, 0, 0, engine::Color::white, 0.0);
      // With those numbers the pillar runs from 56.75 to 106.25, past the lower edge, so no gap
      // shows beneath it.
      const engine::Rect pillar{middle - unit * 0.6f, middle + unit * 0.15f, unit * 1.2f, unit * 1.1f};
      TrackArt::Pillar(canvas, shapes, pillar, true, false, unit, engine::Color::white);
      TrackArt::Face(canvas, shapes, {pillar.x, pillar.y, pillar.width, unit * 0.14f}, true, unit, Rgb(0xFFD23F), false,
                     false, 0.0f, 0.0);
      const engine::Rect figure{middle - unit * 0.45f, pillar.y - unit * 0.95f, unit * 0.9f, unit * 0.9f};
      CharacterArt::Draw(canvas, ShapeFrame::Of(figure), 0, engine::Color::white, 0.0);
      // Flushed before the read, so shapes the canvas still holds are in the pixels.
      canvas.Flush();
      SDL_RenderPresent(renderer);
      picture.width = size;
      picture.height = size;
      picture.rgba.resize(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
      SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, picture.rgba.data(), size * 4);
    }
    // RGBA32 is in byte order, so each fourth byte is alpha on any machine.
    for (size_t alpha = 3; alpha < picture.rgba.size(); alpha += 4) picture.rgba[alpha] = 255;
    SDL_DestroyRenderer(renderer);
  }
  if (surface) SDL_FreeSurface(surface);
  return picture;
}

}  // namespace desktop::render
