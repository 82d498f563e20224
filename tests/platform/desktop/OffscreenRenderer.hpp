#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>

#include "engine/services/LocalScreenshotShare.hpp"
#include "engine/services/Picture.hpp"
#include "engine/ui/Rect.hpp"
#include "platform/desktop/OffscreenTarget.hpp"

namespace testing_support {

inline constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The game's off-screen target for a test: Start() says whether SDL could give one; error() says
// why not, for the test's skip message.
class OffscreenRenderer {
 public:
  bool Start(int width, int height) {
    auto opened = desktop::OffscreenTarget::Open(width, height);
    if (auto* why = std::get_if<std::string>(&opened)) {
      error_ = *why;
      return false;
    }
    target_ = std::move(std::get<std::unique_ptr<desktop::OffscreenTarget>>(opened));
    return true;
  }
  SDL_Renderer* renderer() const { return target_ ? target_->renderer() : nullptr; }
  const std::string& error() const { return error_; }

 private:
  std::unique_ptr<desktop::OffscreenTarget> target_;
  std::string error_;
};

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
};

inline Rgb PixelAt(const engine::Picture& picture, int x, int y) {
  const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 4;
  return {picture.rgba[at], picture.rgba[at + 1], picture.rgba[at + 2]};
}

// The place of every pixel whose centre lies in the rectangle (clipped to the picture).
template <class Visit>
void ForEachPixelAt(const engine::Picture& picture, const engine::Rect& rect, Visit visit) {
  const int x0 = std::max(0, static_cast<int>(rect.x));
  const int y0 = std::max(0, static_cast<int>(rect.y));
  const int x1 = std::min(picture.width, static_cast<int>(rect.x + rect.width));
  const int y1 = std::min(picture.height, static_cast<int>(rect.y + rect.height));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) visit(x, y);
  }
}

// Every pixel whose centre lies in the rectangle (clipped to the picture).
template <class Visit>
void ForEachPixel(const engine::Picture& picture, const engine::Rect& rect, Visit visit) {
  ForEachPixelAt(picture, rect, [&](int x, int y) { visit(PixelAt(picture, x, y)); });
}

inline Rgb MeanColour(const engine::Picture& picture, const engine::Rect& rect) {
  long r = 0, g = 0, b = 0, n = 0;
  ForEachPixel(picture, rect, [&](Rgb p) { r += p.r, g += p.g, b += p.b, ++n; });
  if (n == 0) return {};
  return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

// The share of the rectangle's pixels for which `test` holds.
template <class Test>
double ShareOf(const engine::Picture& picture, const engine::Rect& rect, Test test) {
  long hits = 0, n = 0;
  ForEachPixel(picture, rect, [&](Rgb p) { hits += test(p) ? 1 : 0, ++n; });
  return n == 0 ? 0.0 : static_cast<double>(hits) / static_cast<double>(n);
}

inline size_t DistinctColours(const engine::Picture& picture) {
  std::set<uint32_t> seen;
  for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
    seen.insert(static_cast<uint32_t>(picture.rgba[i]) << 16 | static_cast<uint32_t>(picture.rgba[i + 1]) << 8 |
                picture.rgba[i + 2]);
  }
  return seen.size();
}

inline int ColourDistance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// The rectangle around the pixels that differ between two frames of one size (by more than a
// rounding's worth); none when they look the same. Drawing a frame with and without one thing
// shows where that thing was drawn.
inline std::optional<engine::Rect> ChangedArea(const engine::Picture& a, const engine::Picture& b) {
  int left = a.width, top = a.height, right = -1, bottom = -1;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (ColourDistance(PixelAt(a, x, y), PixelAt(b, x, y)) < 6) continue;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return std::nullopt;
  return engine::Rect{static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left + 1),
                      static_cast<float>(bottom - top + 1)};
}

// Where `object` is drawn now: the frames `render` draws with it and without it, compared.
template <class Object, class Render>
std::optional<engine::Rect> DrawnArea(Object& object, const Render& render) {
  const engine::Picture with = render();
  object.SetActive(false);
  const engine::Picture without = render();
  object.SetActive(true);
  return ChangedArea(with, without);
}

inline bool Within(const engine::Rect& inner, const engine::Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

// Written beside the test binary, where CI keeps them as artefacts.
inline bool WritePng(const engine::Picture& picture, const std::filesystem::path& file) {
  const auto png = engine::LocalScreenshotShare::EncodePng(picture);
  if (!png) return false;
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return false;
  const bool written = std::fwrite(png->data(), 1, png->size(), out) == png->size();
  return std::fclose(out) == 0 && written;
}

}  // namespace testing_support
