/*
 * Draws a whole frame in layers, from the world at the back to the overlay at the front, and can
 * read the result back as a picture. The canvas and the shape and text caches live in Impl and are
 * kept from frame to frame, while the painters are made anew in each Draw from the scene's present
 * state. The output size is asked for again each time, so a resized window needs no extra call.
 */
#include "platform/desktop/SceneRenderer.hpp"

#include "engine/log/Log.hpp"
#include "engine/render/Camera.hpp"
#include "game/ui/PlayerOptions.hpp"
#include "platform/desktop/render/Canvas.hpp"
#include "platform/desktop/render/FigureLayer.hpp"
#include "platform/desktop/render/Letterbox.hpp"
#include "platform/desktop/render/OverlayPainter.hpp"
#include "platform/desktop/render/RunMoments.hpp"
#include "platform/desktop/render/ShapeCache.hpp"
#include "platform/desktop/render/TextCache.hpp"
#include "platform/desktop/render/UiPainter.hpp"
#include "platform/desktop/render/Wording.hpp"
#include "platform/desktop/render/WorldPainter.hpp"
#include "platform/desktop/render/WorldView.hpp"

namespace desktop {
namespace {

// Without a main camera the world is seen as a fresh camera would see it.
constexpr float kDefaultHalfHeight = 5.0f;

render::Letterbox OutputBox(SDL_Renderer* renderer) {
  // Both start at zero, so a size SDL cannot give does not leave them unset.
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  return {width, height};
}

}  // namespace

struct SceneRenderer::Impl {
  // Borrowed: it is not destroyed here, so it has to outlive any drawing done with it.
  SDL_Renderer* renderer;
  render::Canvas canvas;
  render::ShapeCache shapes;
  render::TextCache text;

  Impl(SDL_Renderer* target, const std::filesystem::path& fontFile)
      : renderer(target), canvas(target), shapes(target), text(target, fontFile) {}
};

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const std::filesystem::path& fontFile)
    : impl_(std::make_unique<Impl>(renderer, fontFile)) {}

// Defaulted here rather than in the header, because unique_ptr can delete Impl only where its full
// definition is known.
SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Draw(engine::Scene& scene, const content::MainScene& main, const Overlay& overlay, double time) {
  const render::Letterbox box = OutputBox(impl_->renderer);
  render::Canvas& canvas = impl_->canvas;
  // The canvas outlives the frame, so the blend is set afresh rather than carried over from the
  // last thing drawn.
  canvas.SetBlend(render::Canvas::Blend::Normal);
  // The camera is fitted to the output's real shape: a taller output sees more of the world above
  // and below, a wider one the camera's widest frame with the sky beside it. The controls keep to
  // the 9:16 frame inside.
  const engine::Camera* camera = scene.mainCamera();
  const engine::Vector2 centre = camera ? camera->transform().position().XY() : engine::Vector2{};
  const render::WorldView view(camera ? camera->ViewportOn({box.outputWidth(), box.outputHeight()}) : box.output(),
                               centre, camera ? camera->orthographicSize : kDefaultHalfHeight);
  const game::PlayerOptions options = game::PlayerOptions::Read(scene.settings());
  render::WorldPainter(canvas, impl_->shapes, view, main, time, options).Draw(scene, box.output());
  const render::RunMoments moments = render::RunMoments::Of(scene, main);
  // One figure layer draws twice: in the world, beneath the interface, and again after the
  // interface's screens. Both passes share the same moments and time, so they show the same
  // instant.
  render::FigureLayer figure(canvas, impl_->shapes, view, main, moments, options.reducedMotion, time);
  figure.DrawInWorld();
  const render::Wording say(content::ChosenLanguage(options, overlay.deviceLanguage));
  render::UiPainter(canvas, impl_->shapes, impl_->text, say, box, main, overlay.online, moments, options.reducedMotion,
                    time)
      .Draw();
  figure.DrawOverScreens();
  render::OverlayPainter(canvas, impl_->shapes, impl_->text, say, box).Draw(overlay, time);
  // Flushed after the last painter and before the caches close their frame.
  canvas.Flush();
  impl_->shapes.EndFrame();
  impl_->text.EndFrame();
}

// Call this after Draw and before the frame is presented, since SDL does not keep the back
// buffer's contents past a present.
engine::Picture SceneRenderer::ReadPixels() const {
  const render::Letterbox box = OutputBox(impl_->renderer);
  engine::Picture picture = engine::BlankPicture(box.outputWidth(), box.outputHeight());
  if (picture.rgba.empty()) return picture;
  if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, picture.rgba.data(), picture.width * 4) !=
      0) {
    engine::Log::Warning(std::string("The drawn frame could not be read back: ") + SDL_GetError());
    // A failed read may have filled part of the picture, so a new blank one is returned.
    return engine::BlankPicture(box.outputWidth(), box.outputHeight());
  }
  // RGBA32 puts alpha in every fourth byte on any machine: a picture of two pixels has 8 bytes,
  // and bytes 3 and 7 are set.
  for (size_t alpha = 3; alpha < picture.rgba.size(); alpha += 4) picture.rgba[alpha] = 255;
  return picture;
}

}  // namespace desktop
