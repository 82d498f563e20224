/*
 * Paints eight cartoon figures from ellipses, boxes, lines and polygons, in a frame whose u runs
 * to the figure's front and v to its head, with bodies filling roughly -1 to 1. An index picks a
 * painting function and a palette from two parallel tables, and a Painter carries canvas, frame,
 * tint and blink state into that function. Draw paints glow and figure straight onto the canvas,
 * while DrawUpright paints them untinted into a cached texture and tints the copy. Both derive the
 * blink from index and time, so no state is kept here.
 */
#include "platform/desktop/render/CharacterArt.hpp"

#include <array>
#include <cmath>
#include <string>

#include "platform/desktop/render/ArtMath.hpp"

namespace desktop::render {
namespace {

using engine::Color;
using engine::Vector2;

struct Palette {
  uint32_t light;
  uint32_t dark;
  uint32_t accent;
};

// Rows pair with kBodies by position: moving one means moving the function at the same place too.
constexpr std::array<Palette, CharacterArt::kCount> kPalettes{{
    {0xFFD23F, 0xF4A81D, 0xFF7B29},  // a round chick
    {0x3D8BFF, 0x2455C9, 0x7FF3FF},  // a cube with a visor
    {0x5EE07A, 0x2F9E4F, 0xB8FF6A},  // a slime with a sprout
    {0xFF8FD0, 0xD45AA8, 0xFFFFFF},  // a ghost
    {0xE8EEF7, 0xA9B6C9, 0x4FF0FF},  // a robot
    {0xFF5B3A, 0xC8321C, 0xFFF1E0},  // a fox
    {0x1FB5B0, 0x0F6F73, 0xF4FBFF},  // a penguin
    {0xF7C948, 0xC9931A, 0xFF4F7A},  // a crowned block
}};

const Color kInk = Rgb(0x1B1530);

// Borrows the canvas and frame for a single Figure call. The body functions send their colours
// through C, so a part that skips it would ignore the tint.
struct Painter {
  Canvas& canvas;
  const ShapeFrame& frame;
  Color tint;
  bool blinking;

  Color C(uint32_t hex) const { return Tinted(Rgb(hex), tint); }
  Color C(Color c) const { return Tinted(c, tint); }

  void Eye(Vector2 at, float size, Color iris) const {
    // The closed eye is one stroke as wide as the open white, 2 * size, so the face keeps its
    // layout during a blink.
    if (blinking) {
      frame.Line(canvas, at + Vector2{-size, 0.0f}, at + Vector2{size, 0.0f}, size * 0.35f, C(kInk));
      return;
    }
    frame.Ellipse(canvas, at, {size, size * 1.15f}, C(0xFFFFFF));
    // The iris sits off centre towards +u, so the gaze follows the facing even when the frame is
    // mirrored.
    frame.Ellipse(canvas, at + Vector2{size * 0.35f, -size * 0.1f}, {size * 0.55f, size * 0.65f}, C(iris));
    frame.Ellipse(canvas, at + Vector2{size * 0.15f, size * 0.35f}, {size * 0.22f, size * 0.22f}, C(0xFFFFFF));
  }
  // Centres at 0.05 and 0.55 lie around u = 0.3, which turns the face to the front. Pass the iris
  // untinted, since Eye tints it.
  void Eyes(float height, float size, Color iris = kInk) const {
    Eye({0.05f, height}, size, iris);
    Eye({0.55f, height}, size, iris);
  }
  // Partly transparent, so it has to come after the body it colours. The cheek at the front is the
  // smaller one, as on a turned head.
  void Blush(float height) const {
    frame.Ellipse(canvas, {-0.25f, height}, {0.14f, 0.07f}, C(Rgb(0xFF6F91, 0.55f)));
    frame.Ellipse(canvas, {0.78f, height}, {0.1f, 0.06f}, C(Rgb(0xFF6F91, 0.55f)));
  }
};

void Chick(const Painter& p, const Palette& c) {
  // The tuft goes first: the body reaches up to v = 0.82 and hides its base, leaving only the tip
  // showing.
  p.frame.Polygon(p.canvas, {{-0.15f, 0.75f}, {0.05f, 1.0f}, {0.1f, 0.72f}}, p.C(c.dark));
  p.frame.Ellipse(p.canvas, {0.0f, -0.08f}, {0.95f, 0.9f}, p.C(c.light), p.C(c.dark));
  p.frame.Ellipse(p.canvas, {-0.45f, -0.2f}, {0.32f, 0.22f}, p.C(c.dark));
  p.Eyes(0.25f, 0.17f);
  p.frame.Polygon(p.canvas, {{0.7f, 0.05f}, {1.05f, -0.08f}, {0.7f, -0.22f}}, p.C(c.accent));
  p.Blush(-0.15f);
}

void Cube(const Painter& p, const Palette& c) {
  p.frame.RoundBox(p.canvas, {-0.92f, -0.95f}, {0.92f, 0.9f}, 0.28f, p.C(c.light), p.C(c.dark));
  p.frame.RoundBox(p.canvas, {-0.35f, 0.05f}, {0.95f, 0.55f}, 0.22f, p.C(c.accent), p.C(Darker(Rgb(c.accent), 0.35f)));
  // The cube has no Eyes; its blink is the light in the visor going out.
  if (!p.blinking) p.frame.Ellipse(p.canvas, {0.55f, 0.3f}, {0.16f, 0.16f}, p.C(0xFFFFFF));
  p.frame.Line(p.canvas, {-0.7f, -0.6f}, {0.6f, -0.6f}, 0.06f, p.C(Darker(Rgb(c.dark), 0.3f)));
}

void Slime(const Painter& p, const Palette& c) {
  p.frame.Line(p.canvas, {0.0f, 0.55f}, {0.05f, 0.95f}, 0.09f, p.C(c.dark));
  p.frame.Ellipse(p.canvas, {0.25f, 0.95f}, {0.24f, 0.1f}, p.C(c.accent));
  // Two domes, the lighter one smaller, leave a dark rim. The outer one peaks at -0.8 + 1.45 =
  // 0.65 and so covers the foot of the stem, which starts at 0.55.
  p.frame.HalfEllipse(p.canvas, {0.0f, -0.8f}, {0.95f, 1.45f}, false, p.C(c.dark));
  p.frame.HalfEllipse(p.canvas, {0.0f, -0.72f}, {0.82f, 1.3f}, false, p.C(c.light));
  for (float x : {-0.6f, 0.0f, 0.6f}) p.frame.Ellipse(p.canvas, {x, -0.82f}, {0.35f, 0.18f}, p.C(c.dark));
  p.Eyes(0.05f, 0.18f);
  p.frame.Ellipse(p.canvas, {-0.45f, 0.25f}, {0.12f, 0.18f}, p.C(Rgb(0xFFFFFF, 0.35f)));
}

void Ghost(const Painter& p, const Palette& c) {
  p.frame.Ellipse(p.canvas, {0.0f, 0.1f}, {0.9f, 0.85f}, p.C(c.light), p.C(c.dark));
  p.frame.RoundBox(p.canvas, {-0.9f, -0.7f}, {0.9f, 0.1f}, 0.0f, p.C(c.dark), p.C(c.dark));
  // Four teeth of width 0.45 start at -0.9, -0.45, 0 and 0.45, so they fill the hem from -0.9 to
  // 0.9 without a gap.
  for (int i = 0; i < 4; ++i) {
    const float x = -0.9f + 0.45f * static_cast<float>(i);
    p.frame.Polygon(p.canvas, {{x, -0.7f}, {x + 0.45f, -0.7f}, {x + 0.225f, -1.0f}}, p.C(c.dark));
  }
  p.Eyes(0.25f, 0.18f, Rgb(0x3A2A6E));
  p.frame.Ellipse(p.canvas, {0.35f, -0.2f}, {0.12f, 0.1f}, p.C(kInk));
  p.Blush(-0.05f);
}

void Robot(const Painter& p, const Palette& c) {
  p.frame.Line(p.canvas, {0.0f, 0.6f}, {0.0f, 0.9f}, 0.07f, p.C(c.dark));
  p.frame.Ellipse(p.canvas, {0.0f, 0.92f}, {0.12f, 0.11f}, p.C(0xFF5A5A));
  p.frame.RoundBox(p.canvas, {-0.9f, -0.95f}, {0.9f, 0.65f}, 0.18f, p.C(c.light), p.C(c.dark));
  p.frame.RoundBox(p.canvas, {-0.6f, -0.05f}, {0.85f, 0.45f}, 0.1f, p.C(0x22304A), p.C(0x111A2B));
  // A blink leaves the screen dark by skipping both lamps.
  if (!p.blinking) {
    p.frame.Ellipse(p.canvas, {0.0f, 0.2f}, {0.13f, 0.13f}, p.C(c.accent), p.C(Rgb(c.accent, 0.6f)));
    p.frame.Ellipse(p.canvas, {0.5f, 0.2f}, {0.13f, 0.13f}, p.C(c.accent), p.C(Rgb(c.accent, 0.6f)));
  }
  for (int i = 0; i < 4; ++i) {
    const float x = -0.35f + 0.3f * static_cast<float>(i);
    p.frame.Line(p.canvas, {x, -0.45f}, {x, -0.7f}, 0.06f, p.C(c.dark));
  }
}

void Fox(const Painter& p, const Palette& c) {
  // Ears come before the head, which overlaps their lower corners. Only the front ear gets a pale
  // inside.
  p.frame.Polygon(p.canvas, {{-0.75f, 0.35f}, {-0.55f, 1.0f}, {-0.15f, 0.55f}}, p.C(c.dark));
  p.frame.Polygon(p.canvas, {{0.15f, 0.55f}, {0.6f, 1.0f}, {0.8f, 0.35f}}, p.C(c.dark));
  p.frame.Polygon(p.canvas, {{0.3f, 0.55f}, {0.58f, 0.85f}, {0.68f, 0.45f}}, p.C(0xFFD0B0));
  p.frame.Ellipse(p.canvas, {0.0f, -0.1f}, {0.92f, 0.82f}, p.C(c.light), p.C(c.dark));
  p.frame.Ellipse(p.canvas, {0.45f, -0.35f}, {0.5f, 0.38f}, p.C(c.accent));
  p.frame.Ellipse(p.canvas, {0.9f, -0.25f}, {0.1f, 0.08f}, p.C(kInk));
  p.Eyes(0.2f, 0.15f);
}

void Penguin(const Painter& p, const Palette& c) {
  p.frame.Ellipse(p.canvas, {0.0f, 0.0f}, {0.85f, 0.98f}, p.C(c.light), p.C(c.dark));
  p.frame.Ellipse(p.canvas, {0.2f, -0.2f}, {0.55f, 0.7f}, p.C(c.accent), p.C(Rgb(0xD6E4EE)));
  p.frame.Ellipse(p.canvas, {-0.75f, -0.2f}, {0.2f, 0.45f}, p.C(c.dark));
  p.Eyes(0.4f, 0.15f);
  p.frame.Polygon(p.canvas, {{0.6f, 0.2f}, {1.0f, 0.1f}, {0.6f, 0.0f}}, p.C(0xFFB13B));
  p.frame.Ellipse(p.canvas, {-0.2f, -0.98f}, {0.25f, 0.08f}, p.C(0xFFB13B));
  p.frame.Ellipse(p.canvas, {0.4f, -0.98f}, {0.25f, 0.08f}, p.C(0xFFB13B));
}

void Crowned(const Painter& p, const Palette& c) {
  p.frame.RoundBox(p.canvas, {-0.88f, -0.95f}, {0.88f, 0.5f}, 0.2f, p.C(c.light), p.C(c.dark));
  // The crown's base at 0.45 dips below the block's top edge at 0.5, so no background shows
  // between them.
  p.frame.Polygon(
      p.canvas,
      {{-0.7f, 0.45f}, {-0.7f, 1.0f}, {-0.35f, 0.7f}, {0.0f, 1.0f}, {0.35f, 0.7f}, {0.7f, 1.0f}, {0.7f, 0.45f}},
      p.C(0xFFF2A8));
  p.frame.Ellipse(p.canvas, {0.0f, 0.68f}, {0.1f, 0.1f}, p.C(c.accent));
  p.Eyes(0.0f, 0.16f);
  p.frame.Line(p.canvas, {0.1f, -0.45f}, {0.55f, -0.45f}, 0.08f, p.C(kInk));
}

using Body = void (*)(const Painter&, const Palette&);
// Raising kCount without adding an entry still compiles, but leaves a null pointer here that
// Figure would call.
constexpr std::array<Body, CharacterArt::kCount> kBodies{Chick, Cube, Slime, Ghost, Robot, Fox, Penguin, Crowned};

// Each table lookup goes through this, so -1 and 8 both give 0 while 7 stays 7.
int Slot(int index) { return index >= 0 && index < CharacterArt::kCount ? index : 0; }

// A short blink every few seconds, each character on its own beat; half a beat in, so nobody greets
// the player with closed eyes at launch.
bool Blinking(int index, double time) {
  // Eyes are shut for 0.04 of a 3.3 second cycle, about 0.13 seconds. Character 0 starts at 0.5
  // and first blinks at 1.65 seconds; character 1 starts at 0.87 and blinks after about 0.43.
  return Fract(static_cast<float>(time / 3.3) + 0.37f * static_cast<float>(Slot(index)) + 0.5f) < 0.04f;
}

// A soft shadow of light under the figure keeps it readable against any background.
void Shadow(Canvas& canvas, const ShapeFrame& frame, Color tint) {
  frame.Ellipse(canvas, {0.0f, 0.0f}, {1.2f, 1.15f}, Tinted(Rgb(0xFFFFFF, 0.14f), tint), Rgb(0xFFFFFF, 0.0f));
}

void Figure(Canvas& canvas, const ShapeFrame& frame, int index, Color tint, bool blinking) {
  const Painter painter{canvas, frame, tint, blinking};
  kBodies[static_cast<size_t>(Slot(index))](painter, kPalettes[static_cast<size_t>(Slot(index))]);
}

// How far the art reaches from the frame's centre, in frame units: the shadow's edge.
constexpr float kReach = 1.2f;

}  // namespace

void CharacterArt::Draw(Canvas& canvas, const ShapeFrame& frame, int index, engine::Color tint, double time) {
  Shadow(canvas, frame, tint);
  Figure(canvas, frame, index, tint, Blinking(index, time));
}

void CharacterArt::DrawUpright(Canvas& canvas, ShapeCache& shapes, engine::Vector2 centre, engine::Vector2 half,
                               int index, engine::Color tint, double time) {
  if (tint.a < 1.0f) {
    // See-through, its parts show through one another: drawn part by part.
    return Draw(canvas, ShapeFrame(centre, {half.x, 0.0f}, {0.0f, -half.y}), index, tint, time);
  }
  const bool blinking = Blinking(index, time);
  // Room for the glow on both sides plus a pixel of margin each. A half width of 41 gives 49.2,
  // rounded up to 50, so 102 pixels; the size is always even, which puts the middle on a whole
  // pixel.
  const int width = 2 * static_cast<int>(std::ceil(std::fabs(half.x) * kReach)) + 2;
  const int height = 2 * static_cast<int>(std::ceil(std::fabs(half.y) * kReach)) + 2;
  const Vector2 middle{static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f};
  // The key names what changes the painting besides its size: character, blink and the two
  // mirrorings. Anything new that alters the picture has to be added, or figures would share the
  // wrong one. Tint stays out because it is applied on copying.
  const std::string key = "character-" + std::to_string(Slot(index)) + (blinking ? "-blink" : "-open") +
                          (half.x < 0.0f ? "-left" : "") + (half.y < 0.0f ? "-over" : "");
  // The lambda captures locals by reference, so it must run before this function returns.
  SDL_Texture* picture = shapes.Get(key, width, height, [&](Canvas& painter) {
    // Screen y grows downwards, hence the minus: a positive half.y points the head up.
    const ShapeFrame frame(middle, {half.x, 0.0f}, {0.0f, -half.y});
    Shadow(painter, frame, Color::white);
    Figure(painter, frame, index, Color::white, blinking);
  });
  canvas.DrawTexture(
      picture, {centre.x - middle.x, centre.y - middle.y, static_cast<float>(width), static_cast<float>(height)}, tint);
}

}  // namespace desktop::render
