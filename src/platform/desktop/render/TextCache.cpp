#include "platform/desktop/render/TextCache.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace desktop::render {
namespace {

// Sizes are rounded so a label sliding through many scales is rendered at a handful of sizes.
int RoundSize(float pixelSize) {
  const int size = std::max(6, static_cast<int>(std::floor(pixelSize)));
  return size <= 32 ? size : size / 4 * 4;
}

// Strings not drawn for this many frames are dropped once the cache has grown past its room.
constexpr uint64_t kUnusedFrames = 120;
constexpr size_t kRoom = 256;

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, const std::filesystem::path& fontFile) : renderer_(renderer) {
  if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf cannot start: ") + TTF_GetError());
  fontSize_ = 24;
  font_ = TTF_OpenFont(fontFile.c_str(), fontSize_);
  if (!font_) {
    const std::string reason = TTF_GetError();
    TTF_Quit();
    throw std::runtime_error("cannot open the font " + fontFile.string() + ": " + reason);
  }
}

TextCache::~TextCache() {
  for (auto& [key, entry] : lines_) SDL_DestroyTexture(entry.line.texture);
  TTF_CloseFont(font_);
  TTF_Quit();
}

TTF_Font* TextCache::Font(int pixelSize) {
  if (pixelSize != fontSize_) {
    if (TTF_SetFontSize(font_, pixelSize) != 0) return nullptr;
    fontSize_ = pixelSize;
  }
  return font_;
}

const TextCache::Line* TextCache::Get(std::string_view text, int pixelSize) {
  if (text.empty()) return nullptr;
  std::string key = std::to_string(pixelSize) + ':';
  key.append(text);
  if (auto it = lines_.find(key); it != lines_.end()) {
    it->second.lastUsed = frame_;
    return &it->second.line;
  }
  TTF_Font* font = Font(pixelSize);
  if (!font) return nullptr;
  const std::string owned(text);
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, owned.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  const Line line{texture, surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return &lines_.emplace(std::move(key), Entry{line, frame_}).first->second.line;
}

float TextCache::Measure(std::string_view text, float pixelSize) {
  const Line* line = Get(text, RoundSize(pixelSize));
  return line ? static_cast<float>(line->width) : 0.0f;
}

engine::Rect TextCache::Draw(Canvas& canvas, std::string_view text, const engine::Rect& box, float pixelSize,
                             engine::Color color) {
  int size = RoundSize(pixelSize);
  const Line* line = Get(text, size);
  if (line && static_cast<float>(line->width) > box.width && line->width > 0) {
    size = RoundSize(static_cast<float>(size) * box.width / static_cast<float>(line->width));
    line = Get(text, size);
  }
  if (!line) return {};
  const auto width = static_cast<float>(line->width);
  const auto height = static_cast<float>(line->height);
  const engine::Rect at{box.x + (box.width - width) * 0.5f, box.y + (box.height - height) * 0.5f, width, height};
  canvas.DrawTexture(line->texture, at, color);
  return at;
}

void TextCache::DrawWrapped(Canvas& canvas, std::string_view text, const engine::Rect& box, float pixelSize,
                            engine::Color color) {
  const Line* whole = Get(text, RoundSize(pixelSize));
  const size_t middle = text.size() / 2;
  const size_t before = text.rfind(' ', middle);
  const size_t after = text.find(' ', middle);
  if (!whole || static_cast<float>(whole->width) <= box.width || (before == text.npos && after == text.npos)) {
    Draw(canvas, text, box, pixelSize, color);
    return;
  }
  const size_t split = before == text.npos || (after != text.npos && after - middle < middle - before) ? after : before;
  const float lineHeight = std::min(box.height * 0.5f, pixelSize * 1.25f);
  const float top = box.y + box.height * 0.5f - lineHeight;
  const float size = std::min(pixelSize, lineHeight / 1.2f);
  Draw(canvas, text.substr(0, split), {box.x, top, box.width, lineHeight}, size, color);
  Draw(canvas, text.substr(split + 1), {box.x, top + lineHeight, box.width, lineHeight}, size, color);
}

void TextCache::EndFrame() {
  if (lines_.size() > kRoom) {
    std::erase_if(lines_, [this](const auto& item) {
      const bool stale = item.second.lastUsed + kUnusedFrames < frame_;
      if (stale) SDL_DestroyTexture(item.second.line.texture);
      return stale;
    });
  }
  ++frame_;
}

}  // namespace desktop::render
