#include "platform/desktop/render/ShapeCache.hpp"

namespace desktop::render {
namespace {

constexpr uint64_t kUnusedFrames = 300;
constexpr size_t kRoom = 48;

// Paints on a surface of its own through a software renderer of its own, so the target's
// renderer, its target and its clip are never touched.
SDL_Texture* Paint(SDL_Renderer* target, int width, int height, const std::function<void(Canvas&)>& draw,
                   ShapeCache::Backing backing) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  SDL_FillRect(surface, nullptr, backing == ShapeCache::Backing::Black ? 0xFF000000u : 0x00000000u);
  SDL_Texture* texture = nullptr;
  if (SDL_Renderer* painter = SDL_CreateSoftwareRenderer(surface)) {
    {
      Canvas canvas(painter);
      draw(canvas);
      canvas.Flush();
    }
    SDL_RenderFlush(painter);
    SDL_DestroyRenderer(painter);
    texture = SDL_CreateTextureFromSurface(target, surface);
  }
  SDL_FreeSurface(surface);
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

}  // namespace

ShapeCache::~ShapeCache() {
  for (auto& [key, entry] : textures_) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* ShapeCache::Get(std::string_view key, int width, int height, const std::function<void(Canvas&)>& draw,
                             Backing backing) {
  if (width <= 0 || height <= 0) return nullptr;
  std::string name = std::to_string(width) + 'x' + std::to_string(height) + ':';
  name.append(key);
  if (auto it = textures_.find(name); it != textures_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  SDL_Texture* texture = Paint(renderer_, width, height, draw, backing);
  if (texture) textures_.emplace(std::move(name), Entry{texture, frame_});
  return texture;
}

void ShapeCache::EndFrame() {
  if (textures_.size() > kRoom) {
    std::erase_if(textures_, [this](const auto& item) {
      const bool stale = item.second.lastUsed + kUnusedFrames < frame_;
      if (stale) SDL_DestroyTexture(item.second.texture);
      return stale;
    });
  }
  ++frame_;
}

}  // namespace desktop::render
