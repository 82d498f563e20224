#pragma once

#include <SDL.h>

#include <cstddef>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/math/Vector.hpp"
#include "engine/render/Color.hpp"
#include "engine/ui/Rect.hpp"
#include "platform/desktop/render/Look.hpp"

namespace desktop::render {

// Filled shapes in screen pixels, gathered into triangle batches for SDL_RenderGeometry: one call
// per batch keeps the software renderer's per-call cost out of a frame made of many small shapes.
// Every shape passes through the current look.
class Canvas {
 public:
  using Vector2 = engine::Vector2;
  using Color = engine::Color;

  // How shapes meet what lies below them.
  enum class Blend {
    Normal,  // over it, by their alpha
    Add,     // brightening it: glows, sparks, light rays
  };

  explicit Canvas(SDL_Renderer* renderer);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  // Hands the gathered shapes to SDL; needed before anything draws around the canvas.
  void Flush();

  const Look& look() const { return look_; }
  void SetLook(const Look& look) { look_ = look; }
  Blend blend() const { return blend_; }
  void SetBlend(Blend blend) { blend_ = blend; }
  // Shapes are cut to the rectangle (in pixels, before any look); null draws everywhere.
  void SetClip(const engine::Rect* rect);

  void FillTriangle(Vector2 a, Vector2 b, Vector2 c, Color ca, Color cb, Color cc);
  void FillTriangle(Vector2 a, Vector2 b, Vector2 c, Color color) { FillTriangle(a, b, c, color, color, color); }
  // Corners in order around the shape.
  void FillQuad(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Color ca, Color cb, Color cc, Color cd);
  void FillQuad(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Color color) {
    FillQuad(a, b, c, d, color, color, color, color);
  }
  // Vertical gradient from the top edge's colour to the bottom edge's.
  void FillRect(const engine::Rect& rect, Color top, Color bottom);
  void FillRect(const engine::Rect& rect, Color color) { FillRect(rect, color, color); }
  void FillRoundedRect(const engine::Rect& rect, float radius, Color top, Color bottom);
  void FillRoundedRect(const engine::Rect& rect, float radius, Color color) {
    FillRoundedRect(rect, radius, color, color);
  }
  // A rectangle on whole pixels whose colour changes only across it, one opaque colour for each
  // column of pixels: copied from a row of a texture kept for it, stretched down.
  void FillColumns(const engine::Rect& rect, std::span<const Color> columns);
  // Radial gradient from the centre's colour to the rim's.
  void FillEllipse(Vector2 centre, Vector2 radii, Color inner, Color outer);
  void FillCircle(Vector2 centre, float radius, Color inner, Color outer) {
    FillEllipse(centre, {radius, radius}, inner, outer);
  }
  void FillCircle(Vector2 centre, float radius, Color color) { FillEllipse(centre, {radius, radius}, color, color); }
  // A convex polygon, corners in order around it.
  void FillPolygon(std::span<const Vector2> corners, Color color);
  void FillStar(Vector2 centre, float outerRadius, float innerRadius, int points, float rotation, Color color);
  void StrokeLine(Vector2 a, Vector2 b, float width, Color color);
  // Angles in radians, counter-clockwise on screen from the +x axis.
  void StrokeArc(Vector2 centre, float radius, float width, float from, float to, Color color);
  void StrokeRoundedRect(const engine::Rect& rect, float radius, float width, Color color);
  // The whole texture over the rectangle, its colours multiplied by the tint. A texture that is
  // opaque but for its top and bottom `edgeRows` rows (rounded corners) is copied without blending
  // in between, which the software renderer does several times faster.
  void DrawTexture(SDL_Texture* texture, const engine::Rect& rect, Color tint, int edgeRows = -1,
                   Blend blend = Blend::Normal);

  // Points around a rounded rectangle, clockwise on screen from its top-left arc; the arcs get
  // enough segments to look round at `radiusPixels` on the screen.
  static std::vector<Vector2> RoundedOutline(const engine::Rect& rect, float radius, float radiusPixels);
  static int SegmentsFor(float radiusPixels);

 private:
  // A stretch of the batch drawn in one blend mode.
  struct Run {
    SDL_BlendMode mode;
    size_t first;
  };

  // Blended triangles taller than two bands and this big in pixels are drawn in bands of rows.
  static constexpr int kBandRows = 8;
  static constexpr float kBandedArea = 64.0f * 64.0f;

  SDL_Vertex Vertex(Vector2 p, Color c) const;
  // The batch's vertices from `first` up to `end` in one call to SDL.
  void DrawTriangles(size_t first, size_t end);
  bool InBands(const SDL_Vertex* corners) const;
  void DrawInBands(const SDL_Vertex* corners);
  static std::pair<float, float> SpanBetween(const SDL_Vertex* corners, float above, float below);
  bool Opaque(Color c) const { return c.a >= 1.0f && look_.alpha >= 1.0f; }
  // One colour over a whole rectangle, filled by SDL in the canvas's blend (SDL would take two
  // triangles making one for a rectangle and blend it whatever the blend asked for).
  void FillFlatRect(const engine::Rect& rect, Color color);
  // An opaque gradient as bands of flat colour, which SDL fills without blending.
  void FillOpaqueRect(const engine::Rect& rect, Color top, Color bottom);
  void Copy(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to, SDL_BlendMode mode);

  SDL_Renderer* renderer_;
  Look look_{};
  Blend blend_ = Blend::Normal;
  std::optional<SDL_Rect> clip_;  // as SetClip last set it
  bool software_ = false;         // SDL's software renderer, which blends triangles box by box
  std::vector<SDL_Vertex> batch_;
  std::vector<Run> runs_;
  // The rows FillColumns copies from, taken in turn, so a row is seldom rewritten while a copy
  // from it waits in SDL's queue (SDL would draw the queue first).
  SDL_Texture* rows_ = nullptr;
  int rowWidth_ = 0;
  int nextRow_ = 0;
  std::vector<Uint32> row_;
  std::vector<Vector2> scratch_;
};

}  // namespace desktop::render
