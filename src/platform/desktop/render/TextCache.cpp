/*
 * Turns strings into textures and keeps them, so a string repeated from frame to frame is rendered
 * once and then copied. Draw picks a size from cached widths, gets the texture for that size and
 * colour, and centres it; DrawWrapped may split a string and hand both halves to Draw. Measuring
 * and rendering share one font object, resized on demand, and one key buffer that each lookup
 * refills. EndFrame advances the frame count by which unused textures are found.
 */
#include "platform/desktop/render/TextCache.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace desktop::render {
namespace {

// Sizes are rounded so a label sliding through many scales is rendered at a handful of sizes.
int RoundSize(float pixelSize) {
  // Rounds down, but not below 6. Up to 32 each whole size is kept, above that only multiples of
  // 4: 47.9 gives 47 and then 44.
  const int size = std::max(6, static_cast<int>(std::floor(pixelSize)));
  return size <= 32 ? size : size / 4 * 4;
}

// Strings not drawn for this many frames are dropped once the cache has grown past its room.
constexpr uint64_t kUnusedFrames = 120;
constexpr size_t kRoom = 256;

Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

// Alpha to a 64th: text that fades or breathes makes a few dozen textures, not one a frame.
Uint8 Alpha64(float alpha) {
  // The steps run from 0 to 63 and are spread back over 0 to 255: an alpha of 0.5 becomes step 32,
  // then 130.
  const long step = std::lround(std::clamp(alpha, 0.0f, 1.0f) * 63.0f);
  return static_cast<Uint8>(std::lround(static_cast<double>(step) * 255.0 / 63.0));
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, const std::filesystem::path& fontFile) : renderer_(renderer) {
  if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf cannot start: ") + TTF_GetError());
  fontSize_ = 24;
  font_ = TTF_OpenFont(fontFile.c_str(), fontSize_);
  if (!font_) {
    // The reason is copied before TTF_Quit, which has to be called here because a constructor that
    // throws gets no destructor call.
    const std::string reason = TTF_GetError();
    TTF_Quit();
    throw std::runtime_error("cannot open the font " + fontFile.string() + ": " + reason);
  }
}

TextCache::~TextCache() {
  // These textures belong to renderer_, so the cache must be destroyed before the renderer is.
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

const TextCache::Line* TextCache::Get(std::string_view text, int pixelSize, engine::Color color) {
  if (text.empty()) return nullptr;
  const SDL_Color ink{Channel(color.r), Channel(color.g), Channel(color.b), Alpha64(color.a)};
  const uint32_t packed = static_cast<uint32_t>(ink.r) << 24 | static_cast<uint32_t>(ink.g) << 16 |
                          static_cast<uint32_t>(ink.b) << 8 | ink.a;
  key_.clear();
  // Opaque white "Play" at size 24 has the key "24:4294967295:Play". The alpha in it is already
  // rounded, so nearby alphas share an entry.
  key_.append(std::to_string(pixelSize)).append(1, ':').append(std::to_string(packed)).append(1, ':').append(text);
  if (auto it = lines_.find(key_); it != lines_.end()) {
    it->second.lastUsed = frame_;
    return &it->second.line;
  }
  TTF_Font* font = Font(pixelSize);
  if (!font) return nullptr;
  const std::string owned(text);
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, owned.c_str(), ink);
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  const Line line{texture, surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // Adding other entries does not move this one, so the pointer holds until EndFrame drops the
  // line.
  return &lines_.emplace(key_, Entry{line, frame_}).first->second.line;
}

int TextCache::Width(std::string_view text, int pixelSize) {
  if (text.empty()) return 0;
  key_.clear();
  key_.append(std::to_string(pixelSize)).append(1, ':').append(text);
  if (auto it = widths_.find(key_); it != widths_.end()) return it->second;
  TTF_Font* font = Font(pixelSize);
  int width = 0;
  const std::string owned(text);
  if (!font || TTF_SizeUTF8(font, owned.c_str(), &width, nullptr) != 0) width = 0;
  // A failed measurement is stored as 0 as well, and is not tried again until the widths are
  // cleared.
  widths_.emplace(key_, width);
  return width;
}

float TextCache::Measure(std::string_view text, float pixelSize) {
  return static_cast<float>(Width(text, RoundSize(pixelSize)));
}

engine::Rect TextCache::Draw(Canvas& canvas, std::string_view text, const engine::Rect& box, float pixelSize,
                             engine::Color color) {
  // A line as tall as its size from the top of its capitals to the bottom of its descenders.
  int size = RoundSize(std::min(pixelSize, box.height));
  const int width = Width(text, size);
  if (static_cast<float>(width) > box.width && width > 0) {
    // A first guess in proportion: 200 pixels wide at size 30 in a box of 150 gives 22.5, so 22.
    size = RoundSize(static_cast<float>(size) * box.width / static_cast<float>(width));
    // Glyphs do not narrow in proportion at every size, and a line centred on half a pixel inks
    // the pixel beside it: smaller again until it fits with that pixel to spare.
    while (size > RoundSize(0.0f) && static_cast<float>(Width(text, size)) > box.width - 1.0f) {
      // Above 32 this steps down by four, 40 to 36, and below by one; size 6 ends the loop
      // whatever the width.
      size = RoundSize(static_cast<float>(size - 1));
    }
  }
  const Line* line = Get(text, size, color);
  if (!line) return {};
  const auto lineWidth = static_cast<float>(line->width);
  const auto height = static_cast<float>(line->height);
  const engine::Rect at{box.x + (box.width - lineWidth) * 0.5f, box.y + (box.height - height) * 0.5f, lineWidth,
                        height};
  canvas.DrawTexture(line->texture, at, engine::Color::white);
  return at;
}

void TextCache::DrawWrapped(Canvas& canvas, std::string_view text, const engine::Rect& box, float pixelSize,
                            engine::Color color) {
  const int whole = Width(text, RoundSize(pixelSize));
  const size_t middle = text.size() / 2;
  const size_t before = text.rfind(' ', middle);
  const size_t after = text.find(' ', middle);
  if (whole == 0 || static_cast<float>(whole) <= box.width || (before == text.npos && after == text.npos)) {
    Draw(canvas, text, box, pixelSize, color);
    return;
  }
  // The nearer space wins, and the earlier one on a tie. In "Tap to jump" the middle is 5 and the
  // spaces are at 3 and 6, so it splits at 6.
  const size_t split = before == text.npos || (after != text.npos && after - middle < middle - before) ? after : before;
  // In a box 60 high at size 40 each line gets 30 pixels and the text size drops to 25; the two
  // lines meet at the box's middle.
  const float lineHeight = std::min(box.height * 0.5f, pixelSize * 1.25f);
  const float top = box.y + box.height * 0.5f - lineHeight;
  const float size = std::min(pixelSize, lineHeight / 1.2f);
  Draw(canvas, text.substr(0, split), {box.x, top, box.width, lineHeight}, size, color);
  Draw(canvas, text.substr(split + 1), {box.x, top + lineHeight, box.width, lineHeight}, size, color);
}

void TextCache::EndFrame() {
  if (widths_.size() > kRoom) widths_.clear();
  if (lines_.size() > kRoom) {
    std::erase_if(lines_, [this](const auto& item) {
      // Written as a sum because frame_ minus 120 would wrap round in the first frames. A line
      // last used in frame 10 goes in frame 131.
      const bool stale = item.second.lastUsed + kUnusedFrames < frame_;
      if (stale) SDL_DestroyTexture(item.second.line.texture);
      return stale;
    });
  }
  ++frame_;
}

}  // namespace desktop::render
