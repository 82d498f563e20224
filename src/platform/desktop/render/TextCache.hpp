#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Color.hpp"
#include "engine/ui/Rect.hpp"
#include "platform/desktop/render/Canvas.hpp"

namespace desktop::render {

// Lines of text in one TrueType font, each string rendered once per size and colour and kept as a
// texture while it is in use: a label that says the same thing every frame costs one plain copy
// (SDL's software renderer tints a copy several times slower than it blends one). The font is
// opened once and set to each size as a string needs it.
class TextCache {
 public:
  // Throws std::runtime_error when SDL_ttf cannot start or the font cannot be opened.
  TextCache(SDL_Renderer* renderer, const std::filesystem::path& fontFile);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  struct Line {
    SDL_Texture* texture = nullptr;  // the glyphs in their colour on clear
    int width = 0;
    int height = 0;
  };
  // Null for empty text or text the font cannot render. The colour's alpha is kept to a 64th.
  const Line* Get(std::string_view text, int pixelSize, engine::Color color = engine::Color::white);

  // The width of the text at `pixelSize` as Draw would set it before any shrinking; 0 for none.
  float Measure(std::string_view text, float pixelSize);
  // The text centred in the rectangle at up to `pixelSize`, smaller when that is too wide or too
  // tall for it (a control's text goes in its TextRoom).
  // Returns the rectangle the glyphs cover (empty when nothing was drawn).
  engine::Rect Draw(Canvas& canvas, std::string_view text, const engine::Rect& box, float pixelSize,
                    engine::Color color);
  // As Draw, but text too wide for one line at `pixelSize` is broken into two at the space nearest
  // its middle before it is made smaller.
  void DrawWrapped(Canvas& canvas, std::string_view text, const engine::Rect& box, float pixelSize,
                   engine::Color color);
  // Keeps the cache small when strings keep changing (a score, a countdown): call once a frame.
  void EndFrame();

  size_t size() const { return lines_.size(); }

 private:
  struct Entry {
    Line line;
    uint64_t lastUsed = 0;
  };
  // The font at the size; null when it cannot take it.
  TTF_Font* Font(int pixelSize);
  // The width of the text set at exactly `pixelSize`, without rendering it; 0 for none.
  int Width(std::string_view text, int pixelSize);

  SDL_Renderer* renderer_;
  TTF_Font* font_ = nullptr;
  int fontSize_ = 0;
  std::unordered_map<std::string, Entry> lines_;
  std::unordered_map<std::string, int> widths_;
  std::string key_;
  uint64_t frame_ = 0;
};

}  // namespace desktop::render
