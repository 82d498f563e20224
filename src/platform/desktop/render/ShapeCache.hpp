#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/desktop/render/Canvas.hpp"

namespace desktop::render {

// Art that looks the same from frame to frame (the sky, pillars, buttons, cards, glows), drawn
// once into a texture per size and copied after that: the software renderer fills a large
// gradient or a rounded shape many times slower than it copies one.
class ShapeCache {
 public:
  explicit ShapeCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~ShapeCache();
  ShapeCache(const ShapeCache&) = delete;
  ShapeCache& operator=(const ShapeCache&) = delete;

  // The texture of `key` at `width` x `height` pixels; the first time, `draw` (called with a
  // Canvas&) paints it over nothing on a canvas of that size with its origin at the top-left
  // corner. The texture blends over the game as the art would have been drawn straight onto it.
  // Null if SDL cannot make it.
  template <class Draw>
  SDL_Texture* Get(std::string_view key, int width, int height, const Draw& draw) {
    if (width <= 0 || height <= 0) return nullptr;
    if (SDL_Texture* kept = Find(key, width, height)) return kept;
    return Add(width, height, draw);
  }
  // Drops the textures not used for a while once there are many, or many pixels of them: call
  // once a frame.
  void EndFrame();

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    uint64_t lastUsed = 0;
    size_t bytes = 0;
  };

  // Looks the key up at the size; either way it is left in name_ for Add.
  SDL_Texture* Find(std::string_view key, int width, int height);
  SDL_Texture* Add(int width, int height, const std::function<void(Canvas&)>& draw);

  SDL_Renderer* renderer_;
  std::unordered_map<std::string, Entry> textures_;
  std::string name_;
  size_t bytes_ = 0;
  uint64_t frame_ = 0;
};

}  // namespace desktop::render
