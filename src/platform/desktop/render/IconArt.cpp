/*
 * Paints badges, faces and control icons from plain shapes, keeping no state between calls. Apart
 * from the fallback tile, a picture first shrinks its box to a centred square and lays a
 * ShapeFrame on it, so points run from -1 to 1 with v upwards. Stars and arcs go straight to the
 * canvas, so their sizes are pixels worked out from the square's width, half of which is one frame
 * unit. Later shapes cover earlier ones, which makes the order of the calls part of the picture.
 */
#include "platform/desktop/render/IconArt.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/ui/RankBands.hpp"
#include "platform/desktop/render/ArtMath.hpp"
#include "platform/desktop/render/ShapeFrame.hpp"

namespace desktop::render {
namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;

// Stone, bronze, silver, gold, emerald, sapphire, amethyst.
constexpr std::array<uint32_t, IconArt::kRanks> kMetals{0x8C8FA3, 0xCD7F4A, 0xCBD5E1, 0xFFC93C,
                                                        0x3DDC97, 0x4D9DFF, 0xC77DFF};
// One colour per face index. The size comes from kEmojis, so raising that count without adding
// colours here and in kDieFaces still compiles and leaves the new faces black.
constexpr std::array<uint32_t, IconArt::kEmojis> kCoolFaces{0xFFD23F, 0xFFB347, 0xFF8FB1, 0x7CE38B,
                                                            0x6FD6FF, 0xB69CFF, 0xFFE66D};
constexpr std::array<uint32_t, IconArt::kEmojis> kDieFaces{0xB8C4D6, 0x9FD8C8, 0xC9B6E4, 0xA7C7E7,
                                                           0xD6C1A5, 0xA3B9A0, 0xE0A8B8};
const Color kInk = Rgb(0x1B1530);

// A square box centred in the given one, so round art stays round.
Rect Square(const Rect& box) {
  const float side = std::min(box.width, box.height);
  return {box.x + (box.width - side) * 0.5f, box.y + (box.height - side) * 0.5f, side, side};
}

void Face(Canvas& canvas, const ShapeFrame& f, uint32_t color, Color tint) {
  // The shadow goes down first and the disc covers most of it. Its top is at -0.06 + 0.96 = 0.9,
  // level with the disc's, and its bottom at -1.02 against -0.9, so it shows at the sides and
  // below but not above.
  f.Ellipse(canvas, {0.0f, -0.06f}, {0.98f, 0.96f}, Tinted(Rgb(0x000000, 0.25f), tint), Rgb(0x000000, 0.0f));
  f.Ellipse(canvas, {0.0f, 0.0f}, {0.9f, 0.9f}, Tinted(Brighter(Rgb(color), 0.25f), tint), Tinted(Rgb(color), tint));
}

// A smile (or frown when `curve` is negative) as a row of short strokes.
void Mouth(Canvas& canvas, const ShapeFrame& f, float width, float height, float curve, Color color) {
  constexpr int kSteps = 8;
  for (int i = 0; i < kSteps; ++i) {
    // u runs from -1 to 1, and 1 - u * u is 0 at the ends and 1 in the middle, so the corners stay
    // at `height` while the middle drops by `curve`: -0.35 with a curve of 0.12 puts the middle at
    // -0.47. Neighbouring strokes share a point, which leaves no gaps.
    const auto at = [&](int k) {
      const float u = static_cast<float>(k) / kSteps * 2.0f - 1.0f;
      return Vector2{u * width, height - curve * (1.0f - u * u)};
    };
    f.Line(canvas, at(i), at(i + 1), 0.09f, color);
  }
}

}  // namespace

const char* IconArt::RankName(int rank) { return game::rank_bands::NameOf(rank); }

// The clamp has to come before the cast: a negative rank turned into size_t would index far past
// the table.
uint32_t IconArt::RankMetal(int rank) { return kMetals[static_cast<size_t>(std::clamp(rank, 0, kRanks - 1))]; }

void IconArt::Rank(Canvas& canvas, const Rect& box, int rank, Color tint) {
  // Clamped here as well as in RankMetal because the rank also sets the number of stars below.
  rank = std::clamp(rank, 0, kRanks - 1);
  const ShapeFrame f = ShapeFrame::Of(Square(box));
  const Color metal = Tinted(Rgb(RankMetal(rank)), tint);
  const Color ribbon = Tinted(Rgb(0x3A2F7A), tint);
  f.Polygon(canvas, {{-0.55f, -0.2f}, {-0.15f, -0.2f}, {-0.3f, -1.0f}, {-0.5f, -0.82f}, {-0.7f, -0.9f}}, ribbon);
  f.Polygon(canvas, {{0.15f, -0.2f}, {0.55f, -0.2f}, {0.7f, -0.9f}, {0.5f, -0.82f}, {0.3f, -1.0f}},
            Brighter(ribbon, 0.15f));
  // The disc reaches from 0.92 down to -0.68 and hides the ribbons' upper ends at -0.2, so it must
  // follow them; their tips at -1 stay in sight.
  f.Ellipse(canvas, {0.0f, 0.12f}, {0.8f, 0.8f}, Darker(metal, 0.35f));
  f.Ellipse(canvas, {0.0f, 0.12f}, {0.68f, 0.68f}, Brighter(metal, 0.35f), metal);
  // The gleam takes the tint's alpha but not its hue, so it stays white on a coloured badge.
  f.Ellipse(canvas, {-0.2f, 0.35f}, {0.22f, 0.14f}, Faded(Rgb(0xFFFFFF), 0.35f * tint.a));
  if (rank == 0) {
    f.Ellipse(canvas, {0.0f, 0.12f}, {0.16f, 0.16f}, Darker(metal, 0.25f));
    return;
  }
  // Up to three stars sit in a row across the medal; more make a wreath around a big one.
  const Rect square = Square(box);
  const Color star = Tinted(Rgb(0xFFFFFF), tint);
  if (rank <= 3) {
    for (int i = 0; i < rank; ++i) {
      // A lone star is placed in the middle by itself, since rank - 1 would divide by zero. Two
      // stars get u of -1 and 1, three get -1, 0 and 1, which the next line narrows to 0.38 either
      // side.
      const float u = rank == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(rank - 1) * 2.0f - 1.0f;
      canvas.FillStar(f.At({u * 0.38f, 0.12f}), square.width * 0.12f, square.width * 0.055f, 5, 0.0f, star);
    }
    return;
  }
  canvas.FillStar(f.At({0.0f, 0.12f}), square.width * 0.16f, square.width * 0.07f, 5, 0.0f, star);
  for (int i = 0; i < rank; ++i) {
    // The wreath starts at the top and spreads evenly: rank 4 puts its small stars a quarter turn
    // apart, at 0.45 from the big one.
    const float angle = kPi * 0.5f + kTau * static_cast<float>(i) / static_cast<float>(rank);
    canvas.FillStar(f.At({std::cos(angle) * 0.45f, 0.12f + std::sin(angle) * 0.45f}), square.width * 0.065f,
                    square.width * 0.03f, 5, 0.0f, star);
  }
}

void IconArt::EmojiCool(Canvas& canvas, const Rect& box, int index, Color tint) {
  index = std::clamp(index, 0, kEmojis - 1);
  const ShapeFrame f = ShapeFrame::Of(Square(box));
  Face(canvas, f, kCoolFaces[static_cast<size_t>(index)], tint);
  const Color lens = Tinted(Rgb(0x141428), tint);
  // Shades: wider and sharper as the score band grows.
  const float lift = 0.05f * static_cast<float>(index % 3);
  // The lift goes 0, 0.05, 0.1 and round again with the index, and raises the lower edge alone, so
  // a lens is 0.4, 0.35 or 0.3 high under the same top line.
  f.RoundBox(canvas, {-0.7f, 0.05f + lift}, {-0.08f, 0.45f}, 0.1f + 0.02f * static_cast<float>(index), lens, lens);
  f.RoundBox(canvas, {0.08f, 0.05f + lift}, {0.7f, 0.45f}, 0.1f + 0.02f * static_cast<float>(index), lens, lens);
  f.Line(canvas, {-0.85f, 0.35f}, {0.85f, 0.35f}, 0.07f, lens);
  f.Ellipse(canvas, {-0.5f, 0.33f}, {0.1f, 0.05f}, Tinted(Rgb(0xFFFFFF, 0.6f), tint));
  f.Ellipse(canvas, {0.28f, 0.33f}, {0.1f, 0.05f}, Tinted(Rgb(0xFFFFFF, 0.6f), tint));
  // Grows from 0.12 at index 0 to 0.42 at index 6. It is the depth of the curve for the closed
  // smiles and part of the half height of the open ones.
  const float grin = 0.12f + 0.05f * static_cast<float>(index);
  if (index >= 4) {
    // The best bands get an open grin with a row of teeth.
    f.HalfEllipse(canvas, {0.0f, -0.25f}, {0.5f, grin + 0.1f}, true, Tinted(kInk, tint));
    // Drawn after the mouth to lie on it, with the top edge at -0.25, the height the half ellipse
    // is centred on.
    f.RoundBox(canvas, {-0.4f, -0.36f}, {0.4f, -0.25f}, 0.04f, Tinted(Rgb(0xFFFFFF), tint),
               Tinted(Rgb(0xFFFFFF), tint));
  } else {
    Mouth(canvas, f, 0.4f + 0.05f * static_cast<float>(index), -0.35f, grin, Tinted(kInk, tint));
  }
}

void IconArt::EmojiDie(Canvas& canvas, const Rect& box, int index, Color tint) {
  index = std::clamp(index, 0, kEmojis - 1);
  const ShapeFrame f = ShapeFrame::Of(Square(box));
  Face(canvas, f, kDieFaces[static_cast<size_t>(index)], tint);
  const Color ink = Tinted(kInk, tint);
  for (float side : {-0.38f, 0.38f}) {
    // Even indexes have crossed-out eyes and odd ones have rings; both are centred at 0.24, so the
    // eyes keep their place from face to face.
    if (index % 2 == 0) {
      f.Line(canvas, {side - 0.16f, 0.4f}, {side + 0.16f, 0.08f}, 0.1f, ink);
      f.Line(canvas, {side - 0.16f, 0.08f}, {side + 0.16f, 0.4f}, 0.1f, ink);
    } else {
      for (int turn = 0; turn < 3; ++turn) {
        // Radii of 0.06, 0.12 and 0.18 in frame units, turned into pixels by half the square's
        // width below. An arc covers 1.6 of 2 pi, which leaves a fifth of the ring open.
        const float r = 0.06f + 0.06f * static_cast<float>(turn);
        const Rect square = Square(box);
        canvas.StrokeArc(f.At({side, 0.24f}), r * square.width * 0.5f, square.width * 0.03f, 0.0f, kPi * 1.6f, ink);
      }
    }
  }
  // A negative curve lifts the middle above the corners: index 0 has corners at -0.5 and its
  // middle at -0.42. The depth repeats after four faces while the width goes on growing.
  Mouth(canvas, f, 0.32f + 0.03f * static_cast<float>(index), -0.5f, -0.08f - 0.03f * static_cast<float>(index % 4),
        ink);
  // These extras add up: indexes 3 and 4 get the pink shape over the mouth, 5 and 6 also the blue
  // one near the brow.
  if (index >= 3) f.Ellipse(canvas, {0.18f, -0.62f}, {0.12f, 0.16f}, Tinted(Rgb(0xFF6F91), tint));
  if (index >= 5) f.Ellipse(canvas, {0.7f, 0.55f}, {0.1f, 0.15f}, Tinted(Rgb(0x7FD3FF, 0.9f), tint));
}

void IconArt::Lane(Canvas& canvas, const Rect& box, bool top, Color tint) {
  const ShapeFrame f = ShapeFrame::Of(Square(box));
  f.Ellipse(canvas, {0.0f, 0.0f}, {0.95f, 0.95f}, Tinted(Rgb(0xFFFFFF, 0.22f), tint),
            Tinted(Rgb(0xFFFFFF, 0.1f), tint));
  // Flips the arrow by negating v, so its tip is at 0.5 or -0.5. This also reverses the winding of
  // both outlines.
  const float dir = top ? 1.0f : -1.0f;
  const Color arrow = Tinted(Rgb(0xFFFFFF, 0.95f), tint);
  f.Polygon(canvas, {{-0.45f, -0.05f * dir}, {0.0f, 0.5f * dir}, {0.45f, -0.05f * dir}}, arrow);
  f.Polygon(canvas, {{-0.15f, -0.05f * dir}, {0.15f, -0.05f * dir}, {0.15f, -0.5f * dir}, {-0.15f, -0.5f * dir}},
            arrow);
}

void IconArt::Speaker(Canvas& canvas, const Rect& box, bool on, Color tint) {
  const Rect square = Square(box);
  const ShapeFrame f = ShapeFrame::Of(square);
  f.Ellipse(canvas, {0.0f, 0.0f}, {0.95f, 0.95f}, Tinted(Rgb(0xFFFFFF, 0.24f), tint),
            Tinted(Rgb(0xFFFFFF, 0.12f), tint));
  const Color ink = Tinted(Rgb(0xFFFFFF, on ? 0.95f : 0.6f), tint);
  f.Polygon(canvas, {{-0.5f, -0.18f}, {-0.5f, 0.18f}, {-0.28f, 0.18f}, {-0.28f, -0.18f}}, ink);
  // The cone starts at -0.3, inside the box that ends at -0.28, so no seam opens between them.
  f.Polygon(canvas, {{-0.3f, -0.18f}, {-0.3f, 0.18f}, {0.02f, 0.45f}, {0.02f, -0.45f}}, ink);
  const float unit = square.width * 0.5f;
  if (on) {
    // Two waves about the cone's mouth, each spanning about 50 degrees above and below the level.
    for (float r : {0.28f, 0.48f}) {
      canvas.StrokeArc(f.At({0.05f, 0.0f}), r * unit, 0.08f * unit, -kPi * 0.28f, kPi * 0.28f, ink);
    }
    return;
  }
  f.Line(canvas, {0.18f, -0.22f}, {0.58f, 0.22f}, 0.1f, ink);
  f.Line(canvas, {0.18f, 0.22f}, {0.58f, -0.22f}, 0.1f, ink);
}

void IconArt::Check(Canvas& canvas, const Rect& box, Color color) {
  const ShapeFrame f = ShapeFrame::Of(Square(box));
  // Both strokes meet at (-0.15, -0.45), the low corner of the tick; move that point in both calls
  // together.
  f.Line(canvas, {-0.6f, 0.0f}, {-0.15f, -0.45f}, 0.22f, color);
  f.Line(canvas, {-0.15f, -0.45f}, {0.65f, 0.5f}, 0.22f, color);
}

void IconArt::Close(Canvas& canvas, const Rect& box, Color color) {
  const Rect square = Square(box);
  const ShapeFrame f = ShapeFrame::Of(square);
  canvas.StrokeArc(f.At({0.0f, 0.0f}), square.width * 0.44f, square.width * 0.06f, 0.0f, kTau, color);
  // The arms end about 0.57 from the centre, well inside the ring at 0.88.
  f.Line(canvas, {-0.4f, -0.4f}, {0.4f, 0.4f}, 0.12f, color);
  f.Line(canvas, {-0.4f, 0.4f}, {0.4f, -0.4f}, 0.12f, color);
}

void IconArt::Unknown(Canvas& canvas, const Rect& box, Color tint) {
  // Fills the box as given, not a square within it, so a wide picture keeps its whole area; the
  // corners follow the shorter side.
  canvas.FillRoundedRect(box, std::min(box.width, box.height) * 0.2f, Tinted(Rgb(0xFFFFFF, 0.25f), tint),
                         Tinted(Rgb(0xFFFFFF, 0.1f), tint));
}

}  // namespace desktop::render
