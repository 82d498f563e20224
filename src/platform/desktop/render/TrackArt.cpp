/*
 * Paints the track's pillars, face strips, edge ticks, bursts and diamonds from gradients,
 * triangles and cached textures. Shapes that keep their form are painted once through the
 * ShapeCache and then copied with a tint, while the face strips and the lightning are worked out
 * afresh on each call. Nothing is remembered between calls: movement comes from the time, phase or
 * progress passed in, and the scatter of sparks and bolts from hashes of counters, so the same
 * arguments give the same picture. Effects that add light set the canvas's blend to Add and put it
 * back to Normal before they return.
 */
#include "platform/desktop/render/TrackArt.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/desktop/render/ArtMath.hpp"
#include "platform/desktop/render/Stamp.hpp"

namespace desktop::render {
namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;

// Plasma also uses this as the index of the first column past the left corner, so it must match
// the layout that Columns builds.
constexpr int kCornerSlices = 6;

// Samples across a width whose ends are rounded with `radius`: dense in the corners, sparse between.
std::vector<float> Columns(float width, float radius, int inner) {
  // The samples ascend: six in the left corner, inner + 1 from radius to width - radius, six in
  // the right corner. With inner at 4 that makes 17, and index 6 lies exactly at radius. `inner`
  // must be above zero, as it divides.
  std::vector<float> xs;
  xs.reserve(static_cast<size_t>(2 * kCornerSlices + inner + 1));
  for (int i = 0; i < kCornerSlices; ++i) xs.push_back(radius * static_cast<float>(i) / kCornerSlices);
  for (int i = 0; i <= inner; ++i) xs.push_back(Lerp(radius, width - radius, static_cast<float>(i) / inner));
  for (int i = kCornerSlices - 1; i >= 0; --i) xs.push_back(width - radius * static_cast<float>(i) / kCornerSlices);
  return xs;
}

// How far a rounded corner of `radius` pulls the edge in at `x` from the nearer end.
float Inset(float x, float width, float radius) {
  const float d = std::min(x, width - x);
  if (d >= radius || radius <= 0.0f) return 0.0f;
  // The corner is a quarter circle: with radius 10 and x at 4, k is 6 and the edge is pulled in by
  // 10 - 8 = 2. The max keeps a rounding error from putting a negative number under the root.
  const float k = radius - d;
  return radius - std::sqrt(std::max(radius * radius - k * k, 0.0f));
}

// A box whose top and bottom corners may be rounded, cut into vertical slices between column
// samples (`inner` slices between the corners) and coloured by `shade` from the share across and
// the share down.
struct Slab {
  // The larger corner sets the columns for both edges, limited to half the width so that the two
  // corners cannot overlap. A smaller corner on the other edge is sampled at the same columns.
  Slab(const Rect& area, float topCorners, float bottomCorners, int inner)
      : box(area),
        radius(std::min({std::max(topCorners, bottomCorners), area.width * 0.5f, area.height})),
        topRadius(std::min(topCorners, radius)),
        bottomRadius(std::min(bottomCorners, radius)),
        xs(Columns(area.width, radius, inner)) {}

  // The slices from column `first` to column `last`.
  template <class Shade>
  void Slices(Canvas& canvas, size_t first, size_t last, const Shade& shade) const {
    const auto top = [&](float x) { return box.y + Inset(x, box.width, topRadius); };
    const auto bottom = [&](float x) { return box.y + box.height - Inset(x, box.width, bottomRadius); };
    // The share is taken over the full height of the box, so where a corner is cut away the colour
    // still matches its neighbours at the same y.
    const auto down = [&](float y) { return Clamp01((y - box.y) / box.height); };
    for (size_t i = first; i < last; ++i) {
      const float x0 = xs[i];
      const float x1 = xs[i + 1];
      // A radius of zero puts all the samples of a corner at the same x; those empty slices are
      // skipped.
      if (x1 - x0 <= 0.0f) continue;
      const float u0 = x0 / box.width;
      const float u1 = x1 / box.width;
      const Vector2 a{box.x + x0, top(x0)}, b{box.x + x1, top(x1)}, c{box.x + x1, bottom(x1)},
          d{box.x + x0, bottom(x0)};
      canvas.FillQuad(a, b, c, d, shade(u0, down(a.y)), shade(u1, down(b.y)), shade(u1, down(c.y)),
                      shade(u0, down(d.y)));
    }
  }
  template <class Shade>
  void Fill(Canvas& canvas, const Shade& shade) const {
    Slices(canvas, 0, xs.size() - 1, shade);
  }

  // Members are initialised in this order: the two corner radii and the columns are worked out
  // from `radius`, so it has to stay ahead of them.
  Rect box;
  float radius;
  float topRadius;
  float bottomRadius;
  std::vector<float> xs;
};

// The share of the way from the face: 0 at the face's edge, 1 at the far end.
float FromFace(float down, bool faceUp) { return faceUp ? down : 1.0f - down; }

// A rainbow shimmer running along the track, brighter towards the face's edge. Between the rounded
// corners the face is square: there its colour changes only across it, under a sheen that changes
// only down it, so it is copied as one row of colours stretched down and the sheen over that.
void Plasma(Canvas& canvas, ShapeCache& shapes, const Rect& face, bool faceUp, float outer, float inner, Color tint,
            float phase, float time) {
  constexpr int kInner = 18;
  const auto shimmer = [&](float across) {
    // Position along the track and position across the face both feed the hue, so the rainbow
    // depends on where the face stands; the sine makes its drift speed up and slow down.
    const float x = phase * 0.35f + across * 0.8f;
    return Hsv(x + time * 0.3f + 0.12f * std::sin(time * 1.7f + x * 5.0f), 0.5f, 1.0f);
  };
  const Slab slab(face, outer, inner, kInner);
  const auto shade = [&](float across, float down) {
    const Color colour = shimmer(across);
    return Tinted(Mix(Brighter(colour, 0.35f), colour, FromFace(down, faceUp)), tint);
  };
  // Columns 6 and 24 are where the rounded corners end. Only the slices outside them are drawn as
  // quads here.
  const size_t first = kCornerSlices;
  const size_t last = kCornerSlices + kInner;
  slab.Slices(canvas, 0, first, shade);
  slab.Slices(canvas, last, slab.xs.size() - 1, shade);
  // The square middle, on the same whole pixels as the corners' edges.
  const int left = static_cast<int>(std::floor(face.x + slab.xs[first]));
  const int right = static_cast<int>(std::floor(face.x + slab.xs[last]));
  const int top = static_cast<int>(std::floor(face.y));
  const int bottom = static_cast<int>(std::floor(face.y + face.height));
  // With less than one whole pixel between the corners there is no middle left to copy.
  if (right <= left || bottom <= top) return;
  std::vector<Color> row(static_cast<size_t>(right - left));
  std::vector<Color> samples(last - first + 1);
  // The hue is worked out at the 19 column samples only, and the pixels between them are mixed
  // from their neighbours.
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = shimmer(slab.xs[first + i] / face.width);
  // x only grows along the row, so the slice moves forward and never has to be searched for again.
  // It stops at the last but one sample, since slice + 1 is read below.
  size_t slice = 0;
  for (size_t i = 0; i < row.size(); ++i) {
    // The centre of the pixel, measured from the face's left edge. Rounding down can put the first
    // one just before its slice: with the face at 100.9 and a radius of 10, left is 110 and x is
    // 9.6. Clamp01 below then holds it to the first sample.
    const float x = static_cast<float>(left) + static_cast<float>(i) + 0.5f - face.x;
    while (slice + 2 < samples.size() && x > slab.xs[first + slice + 1]) ++slice;
    const float x0 = slab.xs[first + slice];
    const float x1 = slab.xs[first + slice + 1];
    row[i] = Tinted(Mix(samples[slice], samples[slice + 1], Clamp01((x - x0) / (x1 - x0))), tint);
  }
  const Rect middle{static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left),
                    static_cast<float>(bottom - top)};
  canvas.FillColumns(middle, row);
  // Towards the face's edge each colour is mixed a third of the way to white.
  const int width = right - left;
  const int height = bottom - top;
  SDL_Texture* sheen = shapes.Get(faceUp ? "face-sheen-up" : "face-sheen-down", width, height, [&](Canvas& painter) {
    const Color edge = Rgb(0xFFFFFF, 0.35f);
    // The same white at no alpha, so only the strength changes down the sheen and not its colour.
    const Color far = Faded(edge, 0.0f);
    painter.FillRect({0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)}, faceUp ? edge : far,
                     faceUp ? far : edge);
  });
  // Takes the same tint as the row beneath, as the corner slices tint their brightened colour.
  canvas.DrawTexture(sheen, middle, tint);
}

}  // namespace

void TrackArt::Pillar(Canvas& canvas, ShapeCache& shapes, const Rect& body, bool faceUp, bool topLane, float unit,
                      Color tint) {
  // The texture is painted and copied at the same whole size, so the copy is not stretched.
  const int width = static_cast<int>(std::lround(body.width));
  const int height = static_cast<int>(std::lround(body.height));
  const float radius = CornerRadius(unit);
  // Lane and facing choose the colours and the corners, so they are part of the key. The tint is
  // applied on the copy, and a fading pillar reuses its texture.
  const std::string key = std::string("pillar-") + (topLane ? "top-" : "bottom-") + (faceUp ? "up" : "down");
  SDL_Texture* texture = shapes.Get(key, width, height, [&](Canvas& painter) {
    const Rect box{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    const Color lit = Rgb(topLane ? 0x5A3F92 : 0x3B5296);
    const Color deep = Rgb(topLane ? 0x1C1238 : 0x121A3C);
    const float far = radius * 0.5f;
    Slab(box, faceUp ? radius : far, faceUp ? far : radius, 4).Fill(painter, [&](float across, float down) {
      // Light falls off away from the face and towards the sides, which rounds the body.
      const float side = 1.0f - 0.35f * std::pow(std::fabs(across - 0.4f) * 1.6f, 2.0f);
      // Brightest at 0.4 across, a little left of the middle: the left edge is darkened by about
      // 0.14 and the right by about 0.32. The power of 0.6 makes the light drop quickly near the
      // face, a quarter of the way to `deep` within the first tenth.
      return Darker(Mix(lit, deep, std::pow(FromFace(down, faceUp), 0.6f)), 1.0f - Clamp01(side));
    });
    // A thin rim of light along the left edge.
    const float rim = std::max(1.0f, 0.035f * unit);
    // The rim starts where the face's rounded corner ends. At the other end it runs to the edge of
    // the box, having faded to nothing there.
    const float y0 = faceUp ? radius : 0.0f;
    const float y1 = box.height - (faceUp ? 0.0f : radius);
    const Color edge = Faded(Brighter(lit, 0.4f), 0.45f);
    painter.FillRect({rim, y0, rim, y1 - y0}, faceUp ? edge : Faded(edge, 0.0f), faceUp ? Faded(edge, 0.0f) : edge);
  });
  canvas.DrawTexture(texture, {body.x, body.y, static_cast<float>(width), static_cast<float>(height)}, tint,
                     static_cast<int>(std::ceil(radius)));
}

void TrackArt::Face(Canvas& canvas, ShapeCache& shapes, const Rect& face, bool faceUp, float unit, Color color,
                    bool plasma, bool lightning, float phase, double time, bool calm) {
  const auto t = static_cast<float>(time);
  const float radius = CornerRadius(unit);
  // `outer` is the radius of the top corners and `inner` that of the bottom ones. Only the side
  // turned away from the pillar is rounded, so the strip sits flush on the body.
  const float outer = faceUp ? radius : 0.0f;
  const float inner = faceUp ? 0.0f : radius;
  // Lightning takes precedence: a face with both flags set gets its own colour and no shimmer.
  if (lightning) {
    const Color bright = Brighter(color, 0.35f);
    Slab(face, outer, inner, 6).Fill(canvas, [&](float, float down) {
      return Mix(bright, color, FromFace(down, faceUp));
    });
  } else if (plasma) {
    Plasma(canvas, shapes, face, faceUp, outer, inner, color, phase, t);
  } else {
    Slab(face, outer, inner, 4).Fill(canvas, [&](float, float) { return color; });
  }
  if (!lightning) return;
  // A bolt that jumps to a new shape a dozen times a second, with a glow around it.
  const int flash = static_cast<int>(std::floor(time * (calm ? 2.0 : 12.0)));
  const int seed = static_cast<int>(std::lround(phase * 10.0f));
  constexpr int kPoints = 9;
  std::vector<Vector2> bolt;
  for (int i = 0; i < kPoints; ++i) {
    const float across = static_cast<float>(i) / (kPoints - 1);
    // Both ends are pinned to mid-height and only the points between them wander. Multiplying by
    // 31, more than the nine points, keeps one flash from reusing the hash inputs of the next.
    const float wobble = i == 0 || i == kPoints - 1 ? 0.5f : 0.2f + 0.6f * Hash01(flash * 31 + i, seed);
    bolt.push_back({face.x + across * face.width, face.y + wobble * face.height});
  }
  const float width = std::max(1.0f, face.height * 0.12f);
  canvas.SetBlend(Canvas::Blend::Add);
  // The glow lies outside the face, above or below it, and is strongest along the edge they share.
  const Rect glow{face.x, faceUp ? face.y - 0.35f * unit : face.y + face.height, face.width, 0.35f * unit};
  // The glow normally swings between 0.16 and 0.40; calm holds it at 0.3.
  const Color halo = WithAlpha(color, calm ? 0.3f : 0.28f + 0.12f * std::sin(t * 20.0f));
  canvas.FillRect(glow, faceUp ? Faded(halo, 0.0f) : halo, faceUp ? halo : Faded(halo, 0.0f));
  for (size_t i = 0; i + 1 < bolt.size(); ++i)
    canvas.StrokeLine(bolt[i], bolt[i + 1], width * 3.0f, Rgb(0xFFF6B0, 0.35f));
  // Back to Normal before the thin white core goes over its wide glow, which also leaves the
  // canvas as later drawing here expects it.
  canvas.SetBlend(Canvas::Blend::Normal);
  for (size_t i = 0; i + 1 < bolt.size(); ++i) canvas.StrokeLine(bolt[i], bolt[i + 1], width, Rgb(0xFFFFFF, 0.9f));
}

void TrackArt::EdgeMark(Canvas& canvas, ShapeCache& shapes, const Rect& mark, Color tint, double time, bool outlined) {
  if (outlined) {
    // At least two pixels wide, so the black still shows around a very narrow tick. The tick is
    // drawn over its middle afterwards.
    const float rim = std::max(2.0f, mark.width * 0.45f);
    const Rect around{mark.x - rim, mark.y - rim, mark.width + 2.0f * rim, mark.height + 2.0f * rim};
    canvas.FillRoundedRect(around, around.width * 0.5f, Tinted(Rgb(0x000000), tint));
  } else {
    const float pulse = 0.75f + 0.25f * std::sin(static_cast<float>(time) * 6.0f);
    // A halo of light around the tick, then the tick; each painted once and tinted as a whole.
    const Rect halo{mark.x - mark.width, mark.y - mark.width * 0.5f, mark.width * 3.0f, mark.height + mark.width};
    const int haloWidth = static_cast<int>(std::lround(halo.width));
    const int haloHeight = static_cast<int>(std::lround(halo.height));
    SDL_Texture* light = shapes.Get("mark-halo", haloWidth, haloHeight, [&](Canvas& painter) {
      painter.FillRoundedRect({0.0f, 0.0f, static_cast<float>(haloWidth), static_cast<float>(haloHeight)},
                              mark.width * 1.5f, Color::white);
    });
    // Only this tint follows the pulse, so the halo's texture is reused. The blend is passed for
    // this one copy, and the canvas's own setting is not touched.
    canvas.DrawTexture(light, {halo.x, halo.y, static_cast<float>(haloWidth), static_cast<float>(haloHeight)},
                       Tinted(Rgb(0x7FE8FF, 0.45f * pulse), tint), -1, Canvas::Blend::Add);
  }
  const int width = static_cast<int>(std::lround(mark.width));
  const int height = static_cast<int>(std::lround(mark.height));
  SDL_Texture* tick = shapes.Get("mark-tick", width, height, [&](Canvas& painter) {
    painter.FillRoundedRect({0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)}, mark.width * 0.5f,
                            Rgb(0xF4FDFF), Brighter(Rgb(0x9DEBFF), 0.3f));
  });
  canvas.DrawTexture(tick, {mark.x, mark.y, static_cast<float>(width), static_cast<float>(height)}, tint);
}

void TrackArt::SelectionBurst(Canvas& canvas, ShapeCache& shapes, Vector2 origin, bool faceUp, float unit, Color from,
                              Color to, double time) {
  constexpr int kSparks = 12;
  constexpr double kCycle = 0.9;
  // Screen y grows downwards, so a face on top throws its sparks towards negative y.
  const float outward = faceUp ? -1.0f : 1.0f;
  canvas.SetBlend(Canvas::Blend::Add);
  for (int k = 0; k < kSparks; ++k) {
    // Each spark runs a twelfth of a cycle behind the next: at 0.45 seconds spark 3 stands at 0.5
    // + 0.25 = 0.75. The whole part numbers its lives and the fraction is its age; a new number
    // gives new hashes, and so a new path.
    const double cycles = time / kCycle + static_cast<double>(k) / kSparks;
    const auto generation = static_cast<int>(std::floor(cycles));
    const auto age = static_cast<float>(cycles - std::floor(cycles));
    const float spread = (Hash01(k, generation) - 0.5f) * 1.9f;
    // The angle is measured from straight outward, so the sine goes to x and the cosine to y.
    const Vector2 dir{std::sin(spread), outward * std::cos(spread)};
    const float distance = (0.25f + 0.9f * Hash01(k, generation + 7)) * age * unit;
    const Vector2 at = origin + Vector2{(Hash01(k, generation + 3) - 0.5f) * 1.8f * unit, 0.0f} + dir * distance;
    const Color color = Mix(from, to, Hash01(k, generation + 5));
    // Size and alpha both reach zero at the end of a life, which hides the jump back to a new
    // start.
    Stamp::Star(canvas, shapes, at, (1.0f - age) * 0.14f * unit, (1.0f - age) * 0.05f * unit, 4, age * 2.0f,
                Faded(color, 1.0f - age));
  }
  const auto ring = static_cast<float>(std::fmod(time, kCycle) / kCycle);
  // The centre is clear and the rim coloured, so this reads as a flat ring that widens and fades
  // once a cycle.
  Stamp::Glow(canvas, shapes, origin, {(0.6f + 0.8f * ring) * unit, (0.1f + 0.2f * ring) * unit}, Faded(from, 0.0f),
              Faded(from, 0.4f * (1.0f - ring)));
  canvas.SetBlend(Canvas::Blend::Normal);
}

void TrackArt::StarBurst(Canvas& canvas, ShapeCache& shapes, Vector2 centre, float unit, float progress, Color from,
                         Color to) {
  const float p = Clamp01(progress);
  constexpr int kStars = 9;
  canvas.SetBlend(Canvas::Blend::Add);
  const float glow = (0.3f + 0.6f * p) * unit;
  // The flash at the centre is gone by a progress of 0.4, while the stars are still flying.
  Stamp::Glow(canvas, shapes, centre, {glow, glow}, Faded(to, Clamp01(1.0f - p * 2.5f)), Faded(to, 0.0f));
  for (int k = 0; k < kStars; ++k) {
    // Nine directions 40 degrees apart, each shifted by part of its own share, so the stars look
    // scattered but do not bunch up. The hashes take no time, so each star keeps its direction
    // from frame to frame.
    const float angle = kTau * (static_cast<float>(k) + 0.3f * Hash01(k, 1)) / kStars;
    const float reach = (0.4f + 0.7f * Hash01(k, 2)) * EaseOutCubic(p) * unit;
    const Vector2 at = centre + Vector2{std::cos(angle), std::sin(angle)} * reach;
    const float size = (1.0f - p) * (0.12f + 0.1f * Hash01(k, 3)) * unit;
    // Alpha falls later than size: halfway through, a star is half as large but still at 0.75 of
    // its strength.
    Stamp::Star(canvas, shapes, at, size, size * 0.4f, 5, p * kPi, Faded(Mix(from, to, Hash01(k, 4)), 1.0f - p * p));
  }
  canvas.SetBlend(Canvas::Blend::Normal);
}

void TrackArt::Diamond(Canvas& canvas, ShapeCache& shapes, const Rect& box, Color tint, double time) {
  // The gem and the glow around it, painted once a size and tinted as a whole.
  const float glow = box.width * 0.75f;
  // An even size puts the centre on a whole pixel, with at least a pixel to spare at each side: a
  // box 20 wide has a glow of 15 and a texture 32 wide.
  const int width = 2 * static_cast<int>(std::ceil(glow)) + 2;
  const int height = 2 * static_cast<int>(std::ceil(std::max(glow, box.height * 0.5f))) + 2;
  const Vector2 middle{static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f};
  SDL_Texture* gem = shapes.Get("diamond", width, height, [&](Canvas& painter) {
    // Takes shares of the box measured from the gem's centre, so the facets stretch with the box.
    const auto p = [&](float u, float v) { return middle + Vector2{u * box.width, v * box.height}; };
    painter.FillCircle(middle, glow, Rgb(0x7FE8FF, 0.22f), Rgb(0x7FE8FF, 0.0f));
    const Vector2 t1 = p(-0.25f, -0.4f), t2 = p(0.25f, -0.4f), m = p(0.0f, -0.4f);
    const Vector2 g1 = p(-0.5f, -0.12f), g2 = p(0.5f, -0.12f), gl = p(-0.17f, -0.12f), gr = p(0.17f, -0.12f);
    const Vector2 tip = p(0.0f, 0.5f);
    // Five facets above the widest line and three below, meeting at shared corners so that no gap
    // opens between them. The light ones sit to the left and the dark ones to the right.
    painter.FillTriangle(g1, t1, gl, Rgb(0x6FE0FF));
    painter.FillTriangle(t1, m, gl, Rgb(0xCFFBFF));
    painter.FillTriangle(m, gr, gl, Rgb(0xA6F1FF));
    painter.FillTriangle(m, t2, gr, Rgb(0x59C9F5));
    painter.FillTriangle(t2, g2, gr, Rgb(0x2F9FE0));
    painter.FillTriangle(g1, gl, tip, Rgb(0x3FB2EA));
    painter.FillTriangle(gl, gr, tip, Rgb(0x6FD6FA));
    painter.FillTriangle(gr, g2, tip, Rgb(0x1A6BC0));
  });
  const Vector2 c{box.x + box.width * 0.5f, box.y + box.height * 0.5f};
  canvas.DrawTexture(gem, {c.x - middle.x, c.y - middle.y, static_cast<float>(width), static_cast<float>(height)},
                     tint);
  // Above zero only while the sine is over a third, so the glint shows for about two fifths of a
  // cycle of some 2.7 seconds. The centre's x shifts the phase, so gems side by side do not flash
  // together.
  const float glint = Clamp01(std::sin(static_cast<float>(time) * 2.3f + c.x * 0.01f) * 1.5f - 0.5f);
  if (glint <= 0.0f) return;
  canvas.SetBlend(Canvas::Blend::Add);
  // Only the outer radius grows with the glint; the inner one is fixed, so the rays lengthen
  // without the star's core swelling.
  Stamp::Star(canvas, shapes, c + Vector2{-0.22f * box.width, -0.3f * box.height}, box.width * 0.3f * glint,
              box.width * 0.06f, 4, 0.0f, Rgb(0xFFFFFF, 0.9f * glint));
  canvas.SetBlend(Canvas::Blend::Normal);
}

}  // namespace desktop::render
