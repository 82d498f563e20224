/*
 * Paints a sky in two layers: a still picture fetched through the shape cache, and moving lights
 * drawn over it by Draw. The moving layer stores nothing: positions come from an index, fixed
 * seeds and the time passed in. Cover shows the still layer alone, enlarged to fill an area.
 * Painters place things as shares of the frame, with v growing downward, and count on Draw and
 * Cover to bring the picture and effect numbers into range first.
 */
#include "platform/desktop/render/BackgroundArt.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/desktop/render/ArtMath.hpp"
#include "platform/desktop/render/Stamp.hpp"

namespace desktop::render {
namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;

// Three gradient colours from top to bottom, and how many twinkling stars Draw adds over them.
struct Sky {
  uint32_t top;
  uint32_t middle;
  uint32_t bottom;
  int stars;
};

constexpr std::array<Sky, BackgroundArt::kPictures> kSkies{{
    {0x0B1026, 0x1B1A4A, 0x3A2360, 70},  // indigo dusk with a warm glow on the horizon
    {0x041B26, 0x0B3440, 0x1C5C63, 50},  // teal night over mountains
    {0x160A2A, 0x3B1748, 0x5B2352, 60},  // plum sky with a moon
    {0x020A1C, 0x06244A, 0x0D3B66, 35},  // deep blue with falling streaks of light
    {0x070D1C, 0x12263A, 0x1E3F3A, 90},  // a starry night over a pine forest
}};

// Shares outside 0 to 1 are allowed and land outside the frame, which several painters use to run
// shapes past its edges.
Vector2 At(const Rect& frame, float u, float v) { return {frame.x + u * frame.width, frame.y + v * frame.height}; }

void StarField(Canvas& canvas, const Rect& frame, int count, int seed, double time) {
  // Sizes are given for a frame 1920 high, so a star keeps its proportion at any resolution.
  const float unit = frame.height / 1920.0f;
  for (int i = 0; i < count; ++i) {
    const Vector2 p = At(frame, Hash01(i, seed), Hash01(i, seed + 1) * 0.92f);
    // Multiplying two hashes favours small values: most stars are small and few come near the
    // largest size of 5.
    const float size = (1.5f + 3.5f * Hash01(i, seed + 2) * Hash01(i, seed + 3)) * unit;
    // Swings between 0.1 and 1, so the opacity below stays between about 0.4 and 0.9 and no star
    // goes out entirely. The rate and phase differ per star, which keeps them from pulsing
    // together.
    const float twinkle = 0.55f + 0.45f * std::sin(static_cast<float>(time) * (0.8f + 2.0f * Hash01(i, seed + 4)) +
                                                   kTau * Hash01(i, seed + 5));
    canvas.FillRect({p.x - size * 0.5f, p.y - size * 0.5f, size, size}, Rgb(0xF2F4FF, 0.35f + 0.55f * twinkle));
  }
}

void Mountains(Canvas& canvas, const Rect& frame, uint32_t color, float base, float height, int seed) {
  constexpr int kPeaks = 7;
  for (int i = 0; i < kPeaks; ++i) {
    // Dividing by one less than the number of peaks puts the last centre at or past the right
    // edge, so the ridge spans the whole frame.
    const float centre = (static_cast<float>(i) + Hash01(i, seed)) / (kPeaks - 1);
    // A base of 0.9 and a height of 0.16 put the tops between 0.74 and 0.82.
    const float top = base - height * (0.5f + 0.5f * Hash01(i, seed + 1));
    canvas.FillTriangle(At(frame, centre - 0.28f, base), At(frame, centre, top), At(frame, centre + 0.28f, base),
                        Rgb(color));
  }
  // Fills from the feet of the peaks down to the frame's bottom in the same colour, joining them
  // into one silhouette.
  canvas.FillRect({frame.x, frame.y + base * frame.height, frame.width, (1.0f - base) * frame.height}, Rgb(color));
}

void Pines(Canvas& canvas, const Rect& frame) {
  constexpr int kTrees = 11;
  for (int i = 0; i < kTrees; ++i) {
    const float x = (static_cast<float>(i) + 0.3f * Hash01(i, 41)) / (kTrees - 1);
    const float tall = 0.12f + 0.08f * Hash01(i, 42);
    for (int tier = 0; tier < 3; ++tier) {
      // Each tier starts 0.28 of the tree's height above the last but is 0.5 tall, so the tiers
      // overlap and leave no sky between them.
      const float bottom = 0.97f - tall * 0.28f * static_cast<float>(tier);
      const float half = 0.05f * (1.0f - 0.25f * static_cast<float>(tier));
      canvas.FillTriangle(At(frame, x - half, bottom), At(frame, x, bottom - tall * 0.5f), At(frame, x + half, bottom),
                          Rgb(0x07151A));
    }
  }
  // Starts at 0.96, just above the lowest tier's feet at 0.97, so the trees stand in the ground.
  canvas.FillRect({frame.x, frame.y + 0.96f * frame.height, frame.width, 0.04f * frame.height}, Rgb(0x07151A));
}

void Moon(Canvas& canvas, const Rect& frame) {
  const Vector2 centre = At(frame, 0.74f, 0.3f);
  const float radius = frame.width * 0.13f;
  // The halo goes first, so the disc covers its bright middle and only the soft rim shows.
  canvas.FillCircle(centre, radius * 2.4f, Rgb(0xFFE9C7, 0.18f), Rgb(0xFFE9C7, 0.0f));
  canvas.FillCircle(centre, radius, Rgb(0xFFF7E4), Rgb(0xF2DDB8));
  for (int i = 0; i < 4; ++i) {
    // Offsets reach 0.55 of the radius each way, about 0.78 along the diagonal; with the largest
    // crater at 0.2 it still lies within the disc.
    const Vector2 crater = centre + Vector2{Hash01(i, 51) - 0.5f, Hash01(i, 52) - 0.5f} * radius * 1.1f;
    canvas.FillCircle(crater, radius * (0.1f + 0.1f * Hash01(i, 53)), Rgb(0xE4CDA4, 0.8f));
  }
}

void Streaks(Canvas& canvas, const Rect& frame) {
  for (int i = 0; i < 6; ++i) {
    const float u = Hash01(i, 61);
    const float width = frame.width * (0.03f + 0.05f * Hash01(i, 63));
    const Vector2 top = At(frame, u * 1.4f - 0.2f, 0.0f);
    // The foot lies 0.4 of the width to the left of the top, giving the streaks one shared slant.
    // Tops range from -0.2 to 1.2, so some enter or leave through the sides.
    const Vector2 bottom = At(frame, u * 1.4f - 0.6f, 1.0f);
    const Color light = Rgb(0x6FB7FF, 0.07f);
    canvas.FillQuad(top, top + Vector2{width, 0.0f}, bottom + Vector2{width, 0.0f}, bottom, light, light,
                    Faded(light, 0.0f), Faded(light, 0.0f));
  }
}

void Motif(Canvas& canvas, const Rect& frame, int picture) {
  switch (picture) {
    case 0:
      // Centred on the bottom edge, so only the upper half of the glow falls within the frame.
      canvas.FillEllipse(At(frame, 0.5f, 1.0f), {frame.width * 0.9f, frame.height * 0.35f}, Rgb(0xFF9A8B, 0.28f),
                         Rgb(0xFF9A8B, 0.0f));
      break;
    case 1:
      Mountains(canvas, frame, 0x0D3A45, 0.9f, 0.16f, 31);
      Mountains(canvas, frame, 0x072631, 0.95f, 0.12f, 37);
      break;
    case 2:
      Moon(canvas, frame);
      break;
    case 3:
      Streaks(canvas, frame);
      break;
    default:
      Pines(canvas, frame);
      break;
  }
}

void DriftingStars(Canvas& canvas, ShapeCache& shapes, const Rect& frame, double time) {
  const float unit = frame.height / 1920.0f;
  for (int i = 0; i < 36; ++i) {
    // Taking time away moves the stars left; Fract brings one that leaves back in on the right.
    // The hash varies the speed from half to one and a half times the base.
    const float u = Fract(Hash01(i, 71) - static_cast<float>(time) * 0.02f * (0.5f + Hash01(i, 72)));
    const Vector2 p = At(frame, u, Hash01(i, 73));
    const float glow = 0.5f + 0.5f * std::sin(static_cast<float>(time) * 2.0f + kTau * Hash01(i, 74));
    const float size = (6.0f + 10.0f * Hash01(i, 75)) * unit;
    Stamp::Star(canvas, shapes, p, size, size * 0.3f, 4, 0.0f, Rgb(0xCFE8FF, 0.25f + 0.5f * glow));
  }
}

constexpr uint32_t kAuroraColors[3] = {0x3CFFB4, 0x3CC8FF, 0xB46CFF};

// The height of aurora band `band` at `u` across the frame, as a share of the frame's height.
float AuroraLine(int band, float u) {
  // Takes no time, because the bands are part of the cached picture; the sparks call it too and so
  // stay on the painted bands.
  return 0.3f + 0.13f * static_cast<float>(band) + 0.05f * std::sin(u * kTau * 1.3f + static_cast<float>(band) * 1.7f);
}

void AuroraBands(Canvas& canvas, const Rect& frame) {
  constexpr int kSegments = 24;
  for (int band = 0; band < 3; ++band) {
    const Color color = Rgb(kAuroraColors[band], 0.22f);
    const Color clear = Faded(color, 0.0f);
    // `side` picks the upper rim (-1), the middle line (0) or the lower rim (1). Neighbouring
    // segments ask for the same points, so they meet without gaps.
    const auto edge = [&](int i, float side) {
      const float u = static_cast<float>(i) / kSegments;
      const float thick = 0.05f * (0.7f + 0.3f * std::sin(u * 9.0f + static_cast<float>(band)));
      return At(frame, u, AuroraLine(band, u) + side * thick);
    };
    for (int i = 0; i < kSegments; ++i) {
      // Two strips per segment, clear at the rims and coloured along the middle line, give the
      // band its soft edges.
      canvas.FillQuad(edge(i, -1.0f), edge(i + 1, -1.0f), edge(i + 1, 0.0f), edge(i, 0.0f), clear, clear, color, color);
      canvas.FillQuad(edge(i, 0.0f), edge(i + 1, 0.0f), edge(i + 1, 1.0f), edge(i, 1.0f), color, color, clear, clear);
    }
  }
}

// Sparks of light that run along the bands.
void AuroraSparks(Canvas& canvas, ShapeCache& shapes, const Rect& frame, double time) {
  const float unit = frame.height / 1920.0f;
  for (int i = 0; i < 30; ++i) {
    const int band = i % 3;
    const float u = Fract(Hash01(i, 76) + static_cast<float>(time) * 0.03f * (0.5f + Hash01(i, 77)));
    // The clamp cuts off the negative half of the wave, so a spark is dark for half its cycle and
    // then flares up.
    const float glow = Clamp01(std::sin(static_cast<float>(time) * 1.5f + kTau * Hash01(i, 78)));
    const Vector2 p = At(frame, u, AuroraLine(band, u) + 0.04f * (Hash01(i, 79) - 0.5f));
    Stamp::Star(canvas, shapes, p, (5.0f + 6.0f * glow) * unit, 1.5f * unit, 4, 0.0f,
                Rgb(kAuroraColors[band], 0.8f * glow));
  }
}

void Bubbles(Canvas& canvas, ShapeCache& shapes, const Rect& frame, double time) {
  const auto t = static_cast<float>(time);
  for (int i = 0; i < 22; ++i) {
    const float radius = frame.width * (0.012f + 0.03f * Hash01(i, 81));
    // Goes from 0 to 1 and starts again. At 0 the bubble sits one radius below the frame and at 1
    // one radius above it, so the jump back happens out of sight.
    const float rise = Fract(Hash01(i, 82) + t * 0.035f * (0.6f + Hash01(i, 83)));
    const Vector2 p{frame.x + Hash01(i, 84) * frame.width + std::sin(t * 1.3f + static_cast<float>(i)) * radius,
                    frame.y + frame.height + radius - rise * (frame.height + 2.0f * radius)};
    Stamp::Ring(canvas, shapes, p, radius, std::max(1.5f, radius * 0.12f), Rgb(0xA8E6FF, 0.35f));
    Stamp::Disc(canvas, shapes, p + Vector2{-radius * 0.35f, -radius * 0.35f}, radius * 0.22f, Rgb(0xFFFFFF, 0.45f));
  }
}

// Above the frame's top edge, so the point where the rays meet is not seen. Motes starts from it
// as well and must agree with LightRays.
const Vector2 RaySource(const Rect& frame) { return At(frame, 0.15f, -0.1f); }
// Rays 0 to 6 point 20 to 80 degrees below the horizontal, toward the lower right.
float RayAngle(int ray) { return (20.0f + 10.0f * static_cast<float>(ray)) * kPi / 180.0f; }

void LightRays(Canvas& canvas, const Rect& frame) {
  const Vector2 source = RaySource(frame);
  const float reach = frame.height * 1.2f;
  for (int i = 0; i < 7; ++i) {
    // Half a ray's width, 2 to 4 degrees. The rays are 10 degrees apart, so even two of the widest
    // do not overlap.
    const float spread = (2.0f + 2.0f * Hash01(i, 91)) * kPi / 180.0f;
    const auto toward = [&](float a) { return source + Vector2{std::cos(a), std::sin(a)} * reach; };
    const Color light = Rgb(0xFFF1C9, 0.1f + 0.05f * Hash01(i, 92));
    canvas.FillTriangle(source, toward(RayAngle(i) - spread), toward(RayAngle(i) + spread), light, Faded(light, 0.0f),
                        Faded(light, 0.0f));
  }
}

// Motes of dust drifting down the rays, catching the light.
void Motes(Canvas& canvas, ShapeCache& shapes, const Rect& frame, double time) {
  const Vector2 source = RaySource(frame);
  const float unit = frame.height / 1920.0f;
  for (int i = 0; i < 28; ++i) {
    const float along = Fract(Hash01(i, 93) + static_cast<float>(time) * 0.02f * (0.5f + Hash01(i, 94)));
    // Spreads a mote at most 0.025 radians, about 1.4 degrees, from its ray's middle, which keeps
    // it inside the narrowest ray.
    const float angle = RayAngle(i % 7) + (Hash01(i, 95) - 0.5f) * 0.05f;
    const Vector2 p = source + Vector2{std::cos(angle), std::sin(angle)} * (along * frame.height * 1.1f);
    const float glow = 0.5f + 0.5f * std::sin(static_cast<float>(time) * 2.0f + kTau * Hash01(i, 96));
    // The last factor fades a mote to nothing at the far end, hiding its jump back to the source.
    Stamp::Disc(canvas, shapes, p, (2.0f + 3.0f * Hash01(i, 97)) * unit, Rgb(0xFFF6DA, 0.7f * glow * (1.0f - along)));
  }
}

// The parts of the sky that never move, painted once into the cached picture.
void Still(Canvas& canvas, const Rect& frame, int picture, int effect) {
  const Sky& sky = kSkies[static_cast<size_t>(picture)];
  const Rect upper{frame.x, frame.y, frame.width, frame.height * 0.55f};
  // Takes the height that is left instead of its own share, so the two gradients meet and together
  // fill the frame.
  const Rect lower{frame.x, frame.y + upper.height, frame.width, frame.height - upper.height};
  canvas.FillRect(upper, Rgb(sky.top), Rgb(sky.middle));
  canvas.FillRect(lower, Rgb(sky.middle), Rgb(sky.bottom));
  // The glow goes on before the motif, so mountains and pines stand in front of the light.
  if (effect == 1) AuroraBands(canvas, frame);
  if (effect == 3) LightRays(canvas, frame);
  Motif(canvas, frame, picture);
}

// Keeps the index into kSkies valid: an unknown picture becomes the first one.
int PictureIn(int picture) { return picture < 0 || picture >= BackgroundArt::kPictures ? 0 : picture; }
// Unknown effects all become -1, which matches no case in Draw and shares a single cached picture.
int EffectIn(int effect) { return effect < 0 || effect >= BackgroundArt::kEffects ? -1 : effect; }

// The still parts painted for a frame of `width` x `height` pixels, kept for the next frames.
SDL_Texture* StillPicture(ShapeCache& shapes, int width, int height, int picture, int effect) {
  return shapes.Get(
      "sky-" + std::to_string(picture) + "-" + std::to_string(effect), width, height, [&](Canvas& painter) {
        Still(painter, {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)}, picture, effect);
      });
}

int Pixels(float length) { return static_cast<int>(std::lround(length)); }

}  // namespace

void BackgroundArt::Draw(Canvas& canvas, ShapeCache& shapes, const Rect& frame, int picture, int effect, Color tint,
                         double time) {
  picture = PictureIn(picture);
  effect = EffectIn(effect);
  const int width = Pixels(frame.width);
  const int height = Pixels(frame.height);
  SDL_Texture* still = StillPicture(shapes, width, height, picture, effect);
  // Drawn at the rounded size it was painted at, so its pixels are not rescaled. The tint applies
  // to this layer only.
  canvas.DrawTexture(still, {frame.x, frame.y, static_cast<float>(width), static_cast<float>(height)}, tint, 0);
  // Six seeds are used per sky, and steps of 7 keep the skies' star seeds apart.
  StarField(canvas, frame, kSkies[static_cast<size_t>(picture)].stars, 11 + picture * 7, time);
  // Added light suits sparks, stars and dust; bubbles are blended normally. The mode is put back
  // at the end for whatever is drawn next.
  canvas.SetBlend(effect == 2 ? Canvas::Blend::Normal : Canvas::Blend::Add);
  switch (effect) {
    case 0:
      DriftingStars(canvas, shapes, frame, time);
      break;
    case 1:
      AuroraSparks(canvas, shapes, frame, time);
      break;
    case 2:
      Bubbles(canvas, shapes, frame, time);
      break;
    case 3:
      Motes(canvas, shapes, frame, time);
      break;
    default:
      break;
  }
  canvas.SetBlend(Canvas::Blend::Normal);
}

void BackgroundArt::Cover(Canvas& canvas, ShapeCache& shapes, const Rect& frame, const Rect& area, int picture,
                          int effect, Color tint) {
  // Guards the divisions below against an empty frame.
  if (frame.width <= 0.0f || frame.height <= 0.0f) return;
  // The larger ratio fills the area and overflows on the other axis: a 540 x 960 frame over 1920 x
  // 1080 is enlarged about 3.56 times, to 1920 x 3413, and centred.
  const float zoom = std::max(area.width / frame.width, area.height / frame.height);
  const Rect covered{area.x + (area.width - frame.width * zoom) * 0.5f,
                     area.y + (area.height - frame.height * zoom) * 0.5f, frame.width * zoom, frame.height * zoom};
  // Asks for the frame's size, not the enlarged one, under the same name as Draw, so both can use
  // one painted picture.
  SDL_Texture* still =
      StillPicture(shapes, Pixels(frame.width), Pixels(frame.height), PictureIn(picture), EffectIn(effect));
  canvas.DrawTexture(still, covered, tint, 0);
}

}  // namespace desktop::render
