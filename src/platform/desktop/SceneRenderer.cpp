#include "platform/desktop/SceneRenderer.hpp"

namespace desktop {

// PLACEHOLDER: the renderer is being written.
struct SceneRenderer::Impl {
  SDL_Renderer* renderer;
};

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const std::filesystem::path&)
    : impl_(std::make_unique<Impl>(Impl{renderer})) {}
SceneRenderer::~SceneRenderer() = default;
void SceneRenderer::Draw(engine::Scene&, const content::MainScene&, const Overlay&, double) {
  SDL_SetRenderDrawColor(impl_->renderer, 20, 24, 40, 255);
  SDL_RenderClear(impl_->renderer);
}
engine::Picture SceneRenderer::ReadPixels() const { return {}; }

}  // namespace desktop
