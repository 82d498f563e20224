/*
 * Shapes become coloured triangles that wait in `batch_`, split into `runs_` by blend mode, until
 * Flush hands them to SDL in the order they were drawn. Flat and opaque rectangles, column fills
 * and textures skip the batch: they flush it first and then draw at once, so whatever was gathered
 * earlier stays below them. The look is applied as a vertex is made, so changing it later leaves
 * gathered shapes as they were, whereas the clip acts when SDL draws, so SetClip has to flush
 * before changing it. On SDL's software renderer, Flush also cuts big blended triangles into bands
 * of rows.
 */
#include "platform/desktop/render/Canvas.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/desktop/render/ArtMath.hpp"

namespace desktop::render {
namespace {

// Clamped before the cast, since a value past 1 would wrap round in eight bits; 0.5 gives 127.5,
// which rounds to 128.
Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(Clamp01(value) * 255.0f)); }

SDL_BlendMode ModeOf(Canvas::Blend blend) {
  return blend == Canvas::Blend::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// The sine is negated because y grows downwards on screen: an angle of a quarter turn gives (0,
// -1), straight up.
engine::Vector2 Direction(float angle) { return {std::cos(angle), -std::sin(angle)}; }

}  // namespace

// Height of the texture behind FillColumns, so a row is written again only after 64 calls.
constexpr int kRows = 64;

// If SDL cannot describe the renderer, `info` is not read and `software_` stays false, which
// leaves banding off.
Canvas::Canvas(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The renderer is not owned, but it must outlive the canvas: SDL_DestroyRenderer frees its
// textures, and `rows_` would then be freed twice. Shapes still in the batch are dropped, not
// drawn.
Canvas::~Canvas() {
  if (rows_) SDL_DestroyTexture(rows_);
}

// Growing with the square root keeps the gap between a straight segment and the true arc at about
// a third of a pixel: radius 4 gets 8 segments, 100 gets 40 and 256 gets 64. Beyond that the count
// stays at 64 and the gap widens.
int Canvas::SegmentsFor(float radiusPixels) {
  return std::clamp(static_cast<int>(std::sqrt(std::max(radiusPixels, 0.0f)) * 4.0f), 8, 64);
}

SDL_Vertex Canvas::Vertex(Vector2 p, Color c) const {
  const Vector2 at = look_.Apply(p);
  return {{at.x, at.y}, {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a * look_.alpha)}, {0.0f, 0.0f}};
}

void Canvas::Flush() {
  for (size_t i = 0; i < runs_.size(); ++i) {
    // A run stores only its start; it ends where the next one begins, or at the end of the batch
    // for the last.
    const size_t end = i + 1 < runs_.size() ? runs_[i + 1].first : batch_.size();
    SDL_SetRenderDrawBlendMode(renderer_, runs_[i].mode);
    if (runs_[i].mode == SDL_BLENDMODE_NONE) {
      DrawTriangles(runs_[i].first, end);
      continue;
    }
    // Blended triangles go to SDL in stretches between the wide ones, which go in bands.
    size_t from = runs_[i].first;
    // Steps of three stay on triangle boundaries because FillTriangle adds three vertices at a
    // time, so a run's `first` is a multiple of three.
    for (size_t at = from; at < end; at += 3) {
      if (!InBands(batch_.data() + at)) continue;
      // What was gathered before the wide triangle has to reach SDL before it, or overlapping
      // blended shapes would change order.
      DrawTriangles(from, at);
      DrawInBands(batch_.data() + at);
      from = at + 3;
    }
    DrawTriangles(from, end);
  }
  batch_.clear();
  runs_.clear();
}

void Canvas::DrawTriangles(size_t first, size_t end) {
  // The stretch is empty when a run starts with a banded triangle, or has two in a row.
  if (end > first) {
    SDL_RenderGeometry(renderer_, nullptr, batch_.data() + first, static_cast<int>(end - first), nullptr, 0);
  }
}

// SDL's software renderer blends a triangle through a scratch surface as big as its bounding box,
// so a long thin slice of a glow costs the whole box. A triangle that cannot be one half of an
// upright one-colour rectangle, which SDL would fill as a rectangle with its neighbour, may be
// drawn alone: a band of rows at a time, clipped to what it covers of that band, it sets the same
// pixels for a fraction of the work.
bool Canvas::InBands(const SDL_Vertex* corners) const {
  if (!software_) return false;  // a graphics card fills only what a triangle covers
  const auto same = [](const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
  };
  const SDL_FPoint& a = corners[0].position;
  const SDL_FPoint& b = corners[1].position;
  const SDL_FPoint& c = corners[2].position;
  const bool shaded = !same(corners[0].color, corners[1].color) || !same(corners[1].color, corners[2].color);
  // Half of an upright rectangle has two corners straight above each other and two level.
  const bool halfRectangle = (a.x == b.x || b.x == c.x || a.x == c.x) && (a.y == b.y || b.y == c.y || a.y == c.y);
  if (!shaded && halfRectangle) return false;
  // Given a braced list, std::minmax returns copies, so these names do not refer to temporaries
  // that are gone.
  const auto [top, bottom] = std::minmax({corners[0].position.y, corners[1].position.y, corners[2].position.y});
  const auto [left, right] = std::minmax({corners[0].position.x, corners[1].position.x, corners[2].position.x});
  // Measured on the bounding box, not the triangle's own area: at the least height of 16 rows it
  // has to be 256 pixels wide to reach 4096.
  return bottom - top >= 2.0f * kBandRows && (right - left) * (bottom - top) >= kBandedArea;
}

// Sends the same whole triangle once per band and lets the clip rectangle cut it. The bands do not
// overlap, so no pixel is blended twice. The draw blend mode is the one Flush set for the run.
void Canvas::DrawInBands(const SDL_Vertex* corners) {
  SDL_Rect output{0, 0, 0, 0};
  SDL_GetRendererOutputSize(renderer_, &output.w, &output.h);
  if (clip_ && !SDL_IntersectRect(&output, &*clip_, &output)) return;
  const auto [top, bottom] = std::minmax({corners[0].position.y, corners[1].position.y, corners[2].position.y});
  // Only the rows that can show: SDL would make each band beyond them for nothing.
  const int firstRow = std::max(static_cast<int>(std::floor(top)) - 1, output.y);
  const int endRow = std::min(static_cast<int>(std::ceil(bottom)) + 2, output.y + output.h);
  // A triangle from y 10.4 to 50.2, wholly on screen, gives rows 9 up to 53, so bands start at 9,
  // 17, 25, 33, 41 and 49.
  for (int row = firstRow; row < endRow; row += kBandRows) {
    // A pixel or two beyond the triangle's exact reach on every side: SDL rounds its corners to
    // sixteenths of a pixel and samples pixels at their centres.
    const auto [left, right] =
        SpanBetween(corners, static_cast<float>(row) - 1.0f, static_cast<float>(row + kBandRows) + 1.0f);
    if (left > right) continue;
    SDL_Rect band{static_cast<int>(std::floor(left)) - 2, row, 0, kBandRows};
    // The width runs from the widened left edge to the widened right one: a span of 10.3 to 20.6
    // gives x 8 and width 16, covering columns 8 to 23.
    band.w = static_cast<int>(std::ceil(right)) + 3 - band.x;
    if (!SDL_IntersectRect(&band, &output, &band)) continue;
    SDL_RenderSetClipRect(renderer_, &band);
    SDL_RenderGeometry(renderer_, nullptr, corners, 3, nullptr, 0);
  }
  // Puts the caller's clip back; otherwise whatever is drawn next would be cut to the last band.
  SDL_RenderSetClipRect(renderer_, clip_ ? &*clip_ : nullptr);
}

// The leftmost and rightmost x of the triangle between two heights; left > right when it has
// nothing there.
std::pair<float, float> Canvas::SpanBetween(const SDL_Vertex* corners, float above, float below) {
  float left = std::numeric_limits<float>::max();
  float right = std::numeric_limits<float>::lowest();
  const auto take = [&](float x) {
    left = std::min(left, x);
    right = std::max(right, x);
  };
  for (int i = 0; i < 3; ++i) {
    const SDL_FPoint a = corners[i].position;
    const SDL_FPoint b = corners[(i + 1) % 3].position;
    if (a.y >= above && a.y <= below) take(a.x);
    // Where the edge crosses either height.
    for (const float y : {above, below}) {
      // Opposite signs mean the ends lie strictly on either side, so a level edge fails the test
      // and the division is never by zero. An end exactly on the line was taken as a corner. From
      // (0, 0) to (10, 20), height 5 is crossed at x 2.5.
      if ((a.y - y) * (b.y - y) < 0.0f) take(a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y));
    }
  }
  return {left, right};
}

void Canvas::SetClip(const engine::Rect* rect) {
  // Shapes gathered so far belong to the old clip, so they must be drawn before it changes.
  Flush();
  if (!rect) {
    clip_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  clip_ = SDL_Rect{static_cast<int>(std::floor(rect->x)), static_cast<int>(std::floor(rect->y)),
                   static_cast<int>(std::ceil(rect->width)), static_cast<int>(std::ceil(rect->height))};
  SDL_RenderSetClipRect(renderer_, &*clip_);
}

void Canvas::FillTriangle(Vector2 a, Vector2 b, Vector2 c, Color ca, Color cb, Color cc) {
  // One visible corner is enough to keep the triangle, since its colour fades towards the others.
  if (look_.alpha <= 0.0f || (ca.a <= 0.0f && cb.a <= 0.0f && cc.a <= 0.0f)) return;
  const SDL_Vertex corners[3] = {Vertex(a, ca), Vertex(b, cb), Vertex(c, cc)};
  // An opaque triangle over the rest covers it whatever the blend, and SDL's software renderer
  // fills it in place rather than through a scratch surface of its own.
  const bool opaque = corners[0].color.a == 255 && corners[1].color.a == 255 && corners[2].color.a == 255;
  // Opacity is judged on the rounded bytes, so an alpha of 0.999 counts as opaque. Additive
  // triangles keep their mode even at full alpha, as they must add to what lies below.
  const SDL_BlendMode mode = blend_ == Blend::Normal && opaque ? SDL_BLENDMODE_NONE : ModeOf(blend_);
  // A run is opened only when the mode changes, so alternating modes shape by shape costs an SDL
  // call for each switch.
  if (runs_.empty() || runs_.back().mode != mode) runs_.push_back({mode, batch_.size()});
  batch_.insert(batch_.end(), std::begin(corners), std::end(corners));
}

void Canvas::FillQuad(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Color ca, Color cb, Color cc, Color cd) {
  // Split along the diagonal from `a` to `c`, so with four different colours the shading depends
  // on which corner comes first.
  FillTriangle(a, b, c, ca, cb, cc);
  FillTriangle(a, c, d, ca, cc, cd);
}

void Canvas::FillRect(const engine::Rect& rect, Color top, Color bottom) {
  // Picks the cheapest way that gives the right pixels: opaque bands, then one flat fill, and two
  // shaded triangles only for a gradient that must blend. The first two draw at once, the last
  // waits in the batch.
  if (blend_ == Blend::Normal && Opaque(top) && Opaque(bottom)) return FillOpaqueRect(rect, top, bottom);
  if (top == bottom) return FillFlatRect(rect, top);
  const Vector2 tl{rect.x, rect.y};
  const Vector2 tr{rect.x + rect.width, rect.y};
  const Vector2 br{rect.x + rect.width, rect.y + rect.height};
  const Vector2 bl{rect.x, rect.y + rect.height};
  FillQuad(tl, tr, br, bl, top, top, bottom, bottom);
}

void Canvas::FillFlatRect(const engine::Rect& rect, Color color) {
  const float alpha = color.a * look_.alpha;
  // Checked before the flush, so an invisible rectangle does not break up the batch.
  if (alpha <= 0.0f) return;
  Flush();
  const Vector2 from = look_.Apply({rect.x, rect.y});
  const SDL_FRect to{from.x, from.y, rect.width * look_.scale, rect.height * look_.scale};
  SDL_SetRenderDrawBlendMode(renderer_, ModeOf(blend_));
  SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), Channel(alpha));
  SDL_RenderFillRectF(renderer_, &to);
}

void Canvas::FillOpaqueRect(const engine::Rect& rect, Color top, Color bottom) {
  Flush();
  const Vector2 from = look_.Apply({rect.x, rect.y});
  const Vector2 to = look_.Apply({rect.x + rect.width, rect.y + rect.height});
  // Both edges are rounded, rather than one edge and the size, so rectangles sharing an edge meet
  // without a gap or overlap: one ending at 15.6 stops at 16, where its neighbour starts.
  const int x0 = static_cast<int>(std::lround(from.x));
  const int x1 = static_cast<int>(std::lround(to.x));
  const int y0 = static_cast<int>(std::lround(from.y));
  const int y1 = static_cast<int>(std::lround(to.y));
  // Also keeps the upper bound of the clamp below at 1 or more, which std::clamp needs.
  if (x1 <= x0 || y1 <= y0) return;
  // One band per step of the widest channel, so the bands are never more than a shade apart.
  const float spread =
      std::max({std::fabs(top.r - bottom.r), std::fabs(top.g - bottom.g), std::fabs(top.b - bottom.b)});
  // A difference of 0.1 in the widest channel asks for 26 bands, but a rectangle 10 rows tall gets
  // 10, one for each row.
  const int bands = std::clamp(static_cast<int>(spread * 255.0f) + 1, 1, y1 - y0);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  for (int i = 0; i < bands; ++i) {
    // Multiplying before dividing makes each band start where the last one ended: 10 rows in 4
    // bands split at 0, 2, 5, 7 and 10.
    const int top0 = y0 + (y1 - y0) * i / bands;
    const int top1 = y0 + (y1 - y0) * (i + 1) / bands;
    // Dividing by `bands - 1` gives the first band exactly `top` and the last exactly `bottom`; a
    // single band would divide by zero.
    const Color c = Mix(top, bottom, bands == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(bands - 1));
    SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b), 255);
    const SDL_Rect band{x0, top0, x1 - x0, top1 - top0};
    SDL_RenderFillRect(renderer_, &band);
  }
}

void Canvas::FillColumns(const engine::Rect& rect, std::span<const Color> columns) {
  // Only the look's alpha counts here; the columns' own alpha is ignored and written as opaque.
  const float alpha = Clamp01(look_.alpha);
  if (columns.empty() || alpha <= 0.0f) return;
  Flush();
  const int width = static_cast<int>(columns.size());
  // The texture only ever grows, and a narrower call uses the left part of its row. If creation
  // fails, the width goes back to 0, so the next call tries again.
  if (width > rowWidth_) {
    if (rows_) SDL_DestroyTexture(rows_);
    rows_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, kRows);
    rowWidth_ = rows_ ? width : 0;
    if (!rows_) return;
  }
  row_.resize(columns.size());
  for (size_t i = 0; i < columns.size(); ++i) {
    const Color& c = columns[i];
    // One 32-bit number per pixel, in the order ARGB8888 expects: red 1, green 0.5 and blue 0 pack
    // to 0xFFFF8000.
    row_[i] =
        0xFF000000u | static_cast<Uint32>(Channel(c.r)) << 16 | static_cast<Uint32>(Channel(c.g)) << 8 | Channel(c.b);
  }
  const SDL_Rect from{0, nextRow_, width, 1};
  nextRow_ = (nextRow_ + 1) % kRows;
  SDL_UpdateTexture(rows_, &from, row_.data(), width * 4);
  SDL_SetTextureColorMod(rows_, 255, 255, 255);
  SDL_SetTextureAlphaMod(rows_, Channel(alpha));
  const Vector2 at = look_.Apply({rect.x, rect.y});
  const Vector2 end = look_.Apply({rect.x + rect.width, rect.y + rect.height});
  const int x0 = static_cast<int>(std::lround(at.x));
  const int y0 = static_cast<int>(std::lround(at.y));
  const SDL_Rect to{x0, y0, static_cast<int>(std::lround(end.x)) - x0, static_cast<int>(std::lround(end.y)) - y0};
  Copy(rows_, from, to, alpha >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

std::vector<engine::Vector2> Canvas::RoundedOutline(const engine::Rect& rect, float radius, float radiusPixels) {
  // At most half the shorter side, so arcs on the same side cannot overlap.
  radius = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
  const int segments = std::max(2, SegmentsFor(radiusPixels) / 4);
  // Corner centres clockwise from top-left, each with the angle its arc starts at.
  const Vector2 centres[4] = {{rect.x + radius, rect.y + radius},
                              {rect.x + rect.width - radius, rect.y + radius},
                              {rect.x + rect.width - radius, rect.y + rect.height - radius},
                              {rect.x + radius, rect.y + rect.height - radius}};
  const float starts[4] = {kPi, kPi * 0.5f, 0.0f, -kPi * 0.5f};
  std::vector<Vector2> points;
  points.reserve(static_cast<size_t>(4 * (segments + 1)));
  for (int corner = 0; corner < 4; ++corner) {
    for (int i = 0; i <= segments; ++i) {
      // The angle falls by a quarter turn per corner, which is clockwise on screen. Both ends of
      // an arc are included, so the straight sides appear by joining one arc's last point to the
      // next arc's first.
      const float angle = starts[corner] - kPi * 0.5f * static_cast<float>(i) / static_cast<float>(segments);
      points.push_back(centres[corner] + Direction(angle) * radius);
    }
  }
  return points;
}

void Canvas::FillRoundedRect(const engine::Rect& rect, float radius, Color top, Color bottom) {
  if (rect.width <= 0.0f || rect.height <= 0.0f) return;
  if (radius <= 0.5f) return FillRect(rect, top, bottom);
  // The arcs are sized by the radius after the look's scale, so an enlarged panel gets more
  // segments.
  scratch_ = RoundedOutline(rect, radius, radius * look_.scale);
  const auto shade = [&](Vector2 p) { return Mix(top, bottom, Clamp01((p.y - rect.y) / rect.height)); };
  const Vector2 centre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
  const Color middle = shade(centre);
  // A fan of triangles round the centre, closed by the modulo. The gradient is linear in height,
  // so shading just the corners lets SDL's interpolation reproduce it inside.
  for (size_t i = 0; i < scratch_.size(); ++i) {
    const Vector2 a = scratch_[i];
    const Vector2 b = scratch_[(i + 1) % scratch_.size()];
    FillTriangle(centre, a, b, middle, shade(a), shade(b));
  }
}

void Canvas::FillEllipse(Vector2 centre, Vector2 radii, Color inner, Color outer) {
  // The larger radius sets the count, so a flat ellipse is still smooth along its long side.
  const int segments = SegmentsFor(std::max(radii.x, radii.y) * look_.scale);
  Vector2 previous = centre + Vector2{radii.x, 0.0f};
  for (int i = 1; i <= segments; ++i) {
    const Vector2 d = Direction(kTau * static_cast<float>(i) / static_cast<float>(segments));
    const Vector2 next = centre + Vector2{d.x * radii.x, d.y * radii.y};
    FillTriangle(centre, previous, next, inner, outer, outer);
    previous = next;
  }
}

void Canvas::FillPolygon(std::span<const Vector2> corners, Color color) {
  // A fan from the first corner; fewer than three corners draw nothing.
  for (size_t i = 2; i < corners.size(); ++i) FillTriangle(corners[0], corners[i - 1], corners[i], color);
}

void Canvas::FillStar(Vector2 centre, float outerRadius, float innerRadius, int points, float rotation, Color color) {
  const int corners = points * 2;
  for (int i = 0; i < corners; ++i) {
    const auto at = [&](int k) {
      // Even corners are tips and odd ones notches. With rotation 0 the first tip points straight
      // up, and five points make ten triangles. The last step reaches corner `corners`, which is
      // even and so meets the first tip again.
      const float radius = k % 2 == 0 ? outerRadius : innerRadius;
      return centre +
             Direction(rotation + kPi * 0.5f + kTau * static_cast<float>(k) / static_cast<float>(corners)) * radius;
    };
    FillTriangle(centre, at(i), at(i + 1), color);
  }
}

void Canvas::StrokeLine(Vector2 a, Vector2 b, float width, Color color) {
  const Vector2 along = b - a;
  const float length = along.Magnitude();
  // A line without length has no direction, and the division below would fail.
  if (length <= 0.0f) return;
  // Half the width, at right angles to the line: from (0, 0) to (10, 0) at width 4 this is (0, 2).
  // The ends are cut square at `a` and `b`.
  const Vector2 side = Vector2{-along.y, along.x} * (width * 0.5f / length);
  FillQuad(a + side, b + side, b - side, a - side, color);
}

void Canvas::StrokeArc(Vector2 centre, float radius, float width, float from, float to, Color color) {
  // The arc's share of a full circle's segments: a quarter turn at 100 pixels gets 10 of 40.
  // `from` may be greater than `to`.
  const int segments = std::max(
      2, static_cast<int>(static_cast<float>(SegmentsFor(radius * look_.scale)) * std::fabs(to - from) / kTau));
  const float outer = radius + width * 0.5f;
  const float inner = radius - width * 0.5f;
  for (int i = 0; i < segments; ++i) {
    const Vector2 d0 = Direction(Lerp(from, to, static_cast<float>(i) / static_cast<float>(segments)));
    const Vector2 d1 = Direction(Lerp(from, to, static_cast<float>(i + 1) / static_cast<float>(segments)));
    FillQuad(centre + d0 * outer, centre + d1 * outer, centre + d1 * inner, centre + d0 * inner, color);
  }
}

void Canvas::StrokeRoundedRect(const engine::Rect& rect, float radius, float width, Color color) {
  const std::vector<Vector2> outer = RoundedOutline(rect, radius, radius * look_.scale);
  const engine::Rect in{rect.x + width, rect.y + width, rect.width - 2.0f * width, rect.height - 2.0f * width};
  // The same `radiusPixels` as the outer outline, though the radius is smaller: it fixes the
  // number of points, and the loop pairs them by index. Taking the width off the radius keeps the
  // border even round the corners.
  const std::vector<Vector2> inner = RoundedOutline(in, std::max(radius - width, 0.0f), radius * look_.scale);
  for (size_t i = 0; i < outer.size(); ++i) {
    const size_t j = (i + 1) % outer.size();
    FillQuad(outer[i], outer[j], inner[j], inner[i], color);
  }
}

void Canvas::Copy(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to, SDL_BlendMode mode) {
  // Empty strips are skipped, as when DrawTexture is given 0 edge rows.
  if (from.h <= 0 || to.h <= 0) return;
  SDL_SetTextureBlendMode(texture, mode);
  SDL_RenderCopy(renderer_, texture, &from, &to);
}

void Canvas::DrawTexture(SDL_Texture* texture, const engine::Rect& rect, Color tint, int edgeRows, Blend blend) {
  const SDL_BlendMode mode = ModeOf(blend);
  const float alpha = Clamp01(tint.a * look_.alpha);
  if (!texture || alpha <= 0.0f) return;
  Flush();
  int width = 0;
  int height = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
  // Colour and alpha factors stay on an SDL texture between draws, so they are set afresh here.
  SDL_SetTextureColorMod(texture, Channel(tint.r), Channel(tint.g), Channel(tint.b));
  SDL_SetTextureAlphaMod(texture, Channel(alpha));
  const Vector2 at = look_.Apply({rect.x, rect.y});
  // Less than a pixel of difference counts as the same size: a texture 100 wide asked to fill 99.4
  // is copied at 100.
  const bool sameSize = look_.scale == 1.0f && std::fabs(rect.width - static_cast<float>(width)) < 1.0f &&
                        std::fabs(rect.height - static_cast<float>(height)) < 1.0f;
  if (!sameSize) {
    // Scaled by a transition, or a stamp stretched: one stretched copy, onto the nearest whole
    // pixels (SDL would cut the fractions off, moving it up and left).
    SDL_SetTextureBlendMode(texture, mode);
    const Vector2 end = at + Vector2{rect.width, rect.height} * look_.scale;
    const int x0 = static_cast<int>(std::lround(at.x));
    const int y0 = static_cast<int>(std::lround(at.y));
    const SDL_Rect to{x0, y0, static_cast<int>(std::lround(end.x)) - x0, static_cast<int>(std::lround(end.y)) - y0};
    SDL_RenderCopy(renderer_, texture, nullptr, &to);
    return;
  }
  // At its own size on whole pixels, so SDL copies rather than stretches.
  const int x = static_cast<int>(std::lround(at.x));
  const int y = static_cast<int>(std::lround(at.y));
  // Copying the middle without blending is right only for a normal draw at full alpha, since a
  // fade or a glow must mix with what lies below. Height 40 with 8 edge rows splits into 8, 24 and
  // 8; with 20 no middle is left, so the whole texture is blended.
  const bool split = edgeRows >= 0 && mode == SDL_BLENDMODE_BLEND && alpha >= 1.0f && 2 * edgeRows < height;
  if (!split) return Copy(texture, {0, 0, width, height}, {x, y, width, height}, mode);
  const int middle = height - 2 * edgeRows;
  Copy(texture, {0, 0, width, edgeRows}, {x, y, width, edgeRows}, SDL_BLENDMODE_BLEND);
  Copy(texture, {0, edgeRows, width, middle}, {x, y + edgeRows, width, middle}, SDL_BLENDMODE_NONE);
  Copy(texture, {0, height - edgeRows, width, edgeRows}, {x, y + height - edgeRows, width, edgeRows},
       SDL_BLENDMODE_BLEND);
}

}  // namespace desktop::render
