// flipstep-icons: draws the web app's icons with the game's own art (its sky, a lane's lit square
// and the first character) and writes them as PNG files, for the manifest and the home screen.
// Built to WebAssembly with the page and run under node at build time.
// Usage: flipstep-icons FOLDER
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/services/LocalScreenshotShare.hpp"
#include "engine/storage/AtomicFile.hpp"
#include "platform/desktop/render/ArtMath.hpp"
#include "platform/desktop/render/BackgroundArt.hpp"
#include "platform/desktop/render/Canvas.hpp"
#include "platform/desktop/render/CharacterArt.hpp"
#include "platform/desktop/render/ShapeCache.hpp"
#include "platform/desktop/render/ShapeFrame.hpp"
#include "platform/desktop/render/TrackArt.hpp"

namespace {

using desktop::render::Rgb;

// `safe` is the share of the icon its picture keeps to: a maskable icon may lose its rim to the
// launcher's mask, so its figure sits further in.
engine::Picture Paint(int size, float safe) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  engine::Picture picture;
  {
    desktop::render::Canvas canvas(renderer);
    desktop::render::ShapeCache shapes(renderer);
    const auto side = static_cast<float>(size);
    const float unit = side * safe / 2.0f;
    const float middle = side * 0.5f;
    desktop::render::BackgroundArt::Draw(canvas, shapes, {0.0f, 0.0f, side, side}, 0, 0, engine::Color::white, 0.0);
    const engine::Rect pillar{middle - unit * 0.6f, middle + unit * 0.15f, unit * 1.2f, unit * 1.1f};
    desktop::render::TrackArt::Pillar(canvas, shapes, pillar, true, false, unit, engine::Color::white);
    desktop::render::TrackArt::Face(canvas, shapes, {pillar.x, pillar.y, pillar.width, unit * 0.14f}, true, unit,
                                    Rgb(0xFFD23F), false, false, 0.0f, 0.0);
    const engine::Rect figure{middle - unit * 0.45f, pillar.y - unit * 0.95f, unit * 0.9f, unit * 0.9f};
    desktop::render::CharacterArt::Draw(canvas, desktop::render::ShapeFrame::Of(figure), 0, engine::Color::white, 0.0);
    canvas.Flush();
    SDL_RenderPresent(renderer);
    picture.width = size;
    picture.height = size;
    picture.rgba.resize(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, picture.rgba.data(), size * 4);
  }
  for (size_t alpha = 3; alpha < picture.rgba.size(); alpha += 4) picture.rgba[alpha] = 255;
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return picture;
}

bool Write(const std::filesystem::path& file, const engine::Picture& picture) {
  const auto png = engine::LocalScreenshotShare::EncodePng(picture);
  return png && engine::WriteFileAtomically(file, *png);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: flipstep-icons FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const bool written = Write(folder / "icon-192.png", Paint(192, 0.8f)) &&
                       Write(folder / "icon-512.png", Paint(512, 0.8f)) &&
                       Write(folder / "icon-maskable-512.png", Paint(512, 0.6f));
  if (!written) std::fprintf(stderr, "flipstep-icons: the icons could not be written to %s\n", argv[1]);
  return written ? 0 : 1;
}
