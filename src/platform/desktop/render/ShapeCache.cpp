#include "platform/desktop/render/ShapeCache.hpp"

#include <algorithm>

namespace desktop::render {
namespace {

constexpr uint64_t kUnusedFrames = 300;
constexpr size_t kRoom = 256;
// Pixels of texture kept before stale ones go, in screens' worth: the sky alone is one.
constexpr size_t kScreens = 3;

// Blended onto clear pixels, each colour comes out multiplied by its alpha; dividing that back
// out leaves the art's own colours, which blend over the game as the art itself would.
void Straighten(SDL_Surface* surface) {
  for (int y = 0; y < surface->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      const Uint32 pixel = row[x];
      const Uint32 alpha = pixel >> 24;
      if (alpha == 0 || alpha == 255) continue;
      const auto straight = [&](int shift) {
        const Uint32 channel = (pixel >> shift) & 0xFF;
        return std::min<Uint32>(255, (channel * 255 + alpha / 2) / alpha) << shift;
      };
      row[x] = (alpha << 24) | straight(16) | straight(8) | straight(0);
    }
  }
}

// Paints on a surface of its own through a software renderer of its own, so the target's
// renderer, its target and its clip are never touched.
SDL_Texture* Paint(SDL_Renderer* target, int width, int height, const std::function<void(Canvas&)>& draw) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  SDL_FillRect(surface, nullptr, 0x00000000u);
  SDL_Texture* texture = nullptr;
  if (SDL_Renderer* painter = SDL_CreateSoftwareRenderer(surface)) {
    {
      Canvas canvas(painter);
      draw(canvas);
      canvas.Flush();
    }
    SDL_RenderFlush(painter);
    SDL_DestroyRenderer(painter);
    Straighten(surface);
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

SDL_Texture* ShapeCache::Find(std::string_view key, int width, int height) {
  name_.clear();
  name_.append(std::to_string(width)).append(1, 'x').append(std::to_string(height)).append(1, ':').append(key);
  const auto it = textures_.find(name_);
  if (it == textures_.end()) return nullptr;
  it->second.lastUsed = frame_;
  return it->second.texture;
}

SDL_Texture* ShapeCache::Add(int width, int height, const std::function<void(Canvas&)>& draw) {
  SDL_Texture* texture = Paint(renderer_, width, height, draw);
  if (!texture) return nullptr;
  const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  textures_.emplace(name_, Entry{texture, frame_, bytes});
  bytes_ += bytes;
  return texture;
}

void ShapeCache::EndFrame() {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const size_t budget =
      kScreens * static_cast<size_t>(std::max(width, 1)) * static_cast<size_t>(std::max(height, 1)) * 4;
  if (textures_.size() > kRoom || bytes_ > budget) {
    std::erase_if(textures_, [this](const auto& item) {
      const bool stale = item.second.lastUsed + kUnusedFrames < frame_;
      if (stale) {
        SDL_DestroyTexture(item.second.texture);
        bytes_ -= item.second.bytes;
      }
      return stale;
    });
  }
  ++frame_;
}

}  // namespace desktop::render
