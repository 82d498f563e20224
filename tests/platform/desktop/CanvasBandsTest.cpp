/*
 * Checks that Canvas paints wide, colour-blended triangles to exactly the bytes SDL_RenderGeometry
 * gives for the same triangles. Two off-screen renderers start from the same background, drawn
 * through Canvas. One then takes the triangles one at a time through FillTriangle, while the other
 * gets the whole list in a single SDL call under the same clip and blend. The pixels are read back
 * from both and compared for equality, and a snapshot of the background catches the case where
 * Canvas drew nothing.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/desktop/render/Canvas.hpp"
#include "tests/platform/desktop/OffscreenRenderer.hpp"

namespace {

using desktop::render::Canvas;

constexpr int kSize = 256;

struct Corner {
  float x;
  float y;
  SDL_Color color;
};
using Triangles = std::vector<std::array<Corner, 3>>;

// Turns each byte into its fraction of 255, so an alpha of 71 becomes about 0.278. The exact
// comparison relies on Canvas coming back to the same byte from it.
engine::Color Exact(SDL_Color c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

// Long thin slices of a glow from a centre below the middle, fading to their rims; some reach past
// the picture's edges.
Triangles Fan(SDL_Color inner, SDL_Color outer) {
  Triangles fan;
  const Corner centre{128.4f, 170.7f, inner};
  constexpr int kSlices = 40;
  for (int i = 0; i < kSlices; ++i) {
    const auto rim = [&](int k) {
      const float angle = 6.2831853f * static_cast<float>(k) / kSlices;
      // The rim is an ellipse with radii 190 and 120. Around 128.4, 170.7 it spans x from -61.6 to
      // 318.4 and y from 50.7 to 290.7, so it leaves the 256-pixel picture on the left, right and
      // bottom but not at the top.
      return Corner{centre.x + 190.0f * std::cos(angle), centre.y - 120.0f * std::sin(angle), outer};
    };
    // Neighbouring slices compute their shared rim point from the same k, so their edges meet
    // without a gap or an overlap.
    fan.push_back({centre, rim(i), rim(i + 1)});
  }
  return fan;
}

std::vector<uint8_t> Pixels(SDL_Renderer* renderer) {
  // Four bytes a pixel, 262144 in all. The row length passed below, kSize * 4, has to agree with
  // this size.
  std::vector<uint8_t> pixels(static_cast<size_t>(kSize) * kSize * 4);
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), kSize * 4);
  return pixels;
}

// Drawn in bands, a wide blended triangle sets exactly the pixels SDL sets drawing it whole, in
// either blend, inside a clip, and beside plain triangles SDL would fill as one rectangle.
TEST(CanvasBands, WideBlendedTrianglesSetTheSamePixelsAsOneCallToSdl) {
  const SDL_Color warm{255, 154, 139, 71};
  const SDL_Color clear{255, 154, 139, 0};
  const SDL_Color plain{60, 200, 120, 128};
  // Two plain triangles making an upright rectangle, which SDL fills as a rectangle.
  const Triangles rectangle = {{Corner{20, 20, plain}, Corner{120, 20, plain}, Corner{120, 90, plain}},
                               {Corner{20, 20, plain}, Corner{120, 90, plain}, Corner{20, 90, plain}}};
  // Blending depends on order, so the glow sits between two copies of the rectangle: a triangle
  // drawn out of turn would change the pixels where they overlap.
  Triangles mixed = rectangle;
  for (const auto& slice : Fan(warm, clear)) mixed.push_back(slice);
  for (const auto& half : rectangle) mixed.push_back(half);
  Triangles plainMixed = rectangle;
  for (const auto& slice : Fan(plain, plain)) plainMixed.push_back(slice);
  for (const auto& half : rectangle) plainMixed.push_back(half);
  const SDL_Rect clip{30, 40, 180, 150};
  const struct {
    const char* name;
    Canvas::Blend blend;
    Triangles triangles;
    const SDL_Rect* clip;
  } cases[] = {
      {"a glow over what lies below", Canvas::Blend::Normal, Fan(warm, clear), nullptr},
      {"light added, brightening to the rim", Canvas::Blend::Add, Fan(clear, warm), nullptr},
      {"a glow inside a clip", Canvas::Blend::Normal, Fan(warm, clear), &clip},
      {"a glow between plain rectangles", Canvas::Blend::Normal, mixed, nullptr},
      {"a shadow of one colour between plain rectangles", Canvas::Blend::Normal, plainMixed, nullptr},
  };
  for (const auto& each : cases) {
    testing_support::OffscreenRenderer banded, whole;
    if (!banded.Start(kSize, kSize) || !whole.Start(kSize, kSize)) GTEST_SKIP() << banded.error() << whole.error();
    Canvas canvas(banded.renderer());
    Canvas reference(whole.renderer());
    for (Canvas* painter : {&canvas, &reference}) {
      painter->FillRect({0.0f, 0.0f, kSize, kSize}, Exact({11, 16, 38, 255}), Exact({58, 35, 96, 255}));
      // The direct SDL call further down does not pass through Canvas, so the background has to
      // reach the renderer before it.
      painter->Flush();
    }
    const std::vector<uint8_t> below = Pixels(banded.renderer());

    std::vector<SDL_Vertex> vertices;
    for (const auto& triangle : each.triangles) {
      for (const Corner& c : triangle) vertices.push_back({{c.x, c.y}, c.color, {0.0f, 0.0f}});
    }
    // The clip is set after the background is painted, so outside it both pictures keep the full
    // background.
    SDL_RenderSetClipRect(whole.renderer(), each.clip);
    // Geometry without a texture takes the renderer's draw blend mode, so it is set before the
    // call.
    SDL_SetRenderDrawBlendMode(whole.renderer(),
                               each.blend == Canvas::Blend::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(whole.renderer(), nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);

    if (each.clip) {
      const engine::Rect area{static_cast<float>(clip.x), static_cast<float>(clip.y), static_cast<float>(clip.w),
                              static_cast<float>(clip.h)};
      canvas.SetClip(&area);
    }
    canvas.SetBlend(each.blend);
    for (const auto& t : each.triangles) {
      canvas.FillTriangle({t[0].x, t[0].y}, {t[1].x, t[1].y}, {t[2].x, t[2].y}, Exact(t[0].color), Exact(t[1].color),
                          Exact(t[2].color));
    }
    canvas.Flush();
    EXPECT_NE(Pixels(banded.renderer()), below) << each.name << ": something was drawn";
    EXPECT_EQ(Pixels(banded.renderer()), Pixels(whole.renderer())) << each.name;
  }
}

}  // namespace
