#include "platform/desktop/SceneRenderer.hpp"

#include "engine/log/Log.hpp"
#include "engine/render/Camera.hpp"
#include "platform/desktop/render/ArtMath.hpp"
#include "platform/desktop/render/Canvas.hpp"
#include "platform/desktop/render/Letterbox.hpp"
#include "platform/desktop/render/OverlayPainter.hpp"
#include "platform/desktop/render/ShapeCache.hpp"
#include "platform/desktop/render/TextCache.hpp"
#include "platform/desktop/render/UiPainter.hpp"
#include "platform/desktop/render/WorldPainter.hpp"
#include "platform/desktop/render/WorldView.hpp"

namespace desktop {
namespace {

// Without a main camera the world is seen as a fresh camera would see it.
constexpr float kDefaultHalfHeight = 5.0f;

render::Letterbox OutputBox(SDL_Renderer* renderer) {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  return {width, height};
}

// The output outside the game's frame; the frame itself is always painted over whole.
void Bars(render::Canvas& canvas, const render::Letterbox& box) {
  const engine::Color bar = render::Rgb(0x05040C);
  const engine::Rect& frame = box.frame();
  const auto width = static_cast<float>(box.outputWidth());
  const auto height = static_cast<float>(box.outputHeight());
  canvas.FillRect({0.0f, 0.0f, frame.x, height}, bar);
  canvas.FillRect({frame.x + frame.width, 0.0f, width - frame.x - frame.width, height}, bar);
  canvas.FillRect({frame.x, 0.0f, frame.width, frame.y}, bar);
  canvas.FillRect({frame.x, frame.y + frame.height, frame.width, height - frame.y - frame.height}, bar);
}

}  // namespace

struct SceneRenderer::Impl {
  SDL_Renderer* renderer;
  render::Canvas canvas;
  render::ShapeCache shapes;
  render::TextCache text;

  Impl(SDL_Renderer* target, const std::filesystem::path& fontFile)
      : renderer(target), canvas(target), shapes(target), text(target, fontFile) {}
};

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const std::filesystem::path& fontFile)
    : impl_(std::make_unique<Impl>(renderer, fontFile)) {}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Draw(engine::Scene& scene, const content::MainScene& main, const Overlay& overlay, double time) {
  const render::Letterbox box = OutputBox(impl_->renderer);
  render::Canvas& canvas = impl_->canvas;
  canvas.SetAdditive(false);
  Bars(canvas, box);
  const engine::Camera* camera = scene.mainCamera();
  const engine::Vector2 centre = camera ? camera->transform().position().XY() : engine::Vector2{};
  const render::WorldView view(box.frame(), centre, camera ? camera->orthographicSize : kDefaultHalfHeight);
  render::WorldPainter(canvas, impl_->shapes, view, main, time).Draw(scene);
  render::UiPainter(canvas, impl_->shapes, impl_->text, box, main, time).Draw();
  render::OverlayPainter(canvas, impl_->shapes, impl_->text, box).Draw(overlay, time);
  canvas.Flush();
  impl_->shapes.EndFrame();
  impl_->text.EndFrame();
}

engine::Picture SceneRenderer::ReadPixels() const {
  const render::Letterbox box = OutputBox(impl_->renderer);
  engine::Picture picture = engine::BlankPicture(box.outputWidth(), box.outputHeight());
  if (picture.rgba.empty()) return picture;
  if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, picture.rgba.data(), picture.width * 4) !=
      0) {
    engine::Log::Warning(std::string("The drawn frame could not be read back: ") + SDL_GetError());
    return engine::BlankPicture(box.outputWidth(), box.outputHeight());
  }
  for (size_t alpha = 3; alpha < picture.rgba.size(); alpha += 4) picture.rgba[alpha] = 255;
  return picture;
}

}  // namespace desktop
