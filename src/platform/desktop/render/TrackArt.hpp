#pragma once

#include "engine/math/Vector.hpp"
#include "engine/render/Color.hpp"
#include "engine/ui/Rect.hpp"
#include "platform/desktop/render/Canvas.hpp"
#include "platform/desktop/render/ShapeCache.hpp"

namespace desktop::render {

// The pieces of the track in screen pixels. `unit` is the pixels of one world unit, so effects
// keep their size whatever the output. A square's face is on its top edge on the screen when
// `faceUp`, on its bottom edge otherwise.
class TrackArt {
 public:
  using Color = engine::Color;
  using Rect = engine::Rect;
  using Vector2 = engine::Vector2;

  // The pillar's body, lit from its face; the two lanes have their own colours.
  static void Pillar(Canvas& canvas, ShapeCache& shapes, const Rect& body, bool faceUp, bool topLane, float unit,
                     Color tint);
  // The face strip: a rainbow shimmer running along the track (`phase` is the face's world x) and,
  // when selected, the face's own colour with lightning across it; `calm` lightning changes its
  // shape twice a second and keeps a steady glow, flickering no faster than that.
  static void Face(Canvas& canvas, ShapeCache& shapes, const Rect& face, bool faceUp, float unit, Color color,
                   bool plasma, bool lightning, float phase, double time, bool calm = false);
  // A bright tick where the height steps to the neighbouring square; `outlined` rims it in black
  // instead of a halo, so it stands out from a bright face beside it as well as from the sky.
  static void EdgeMark(Canvas& canvas, ShapeCache& shapes, const Rect& mark, Color tint, double time,
                       bool outlined = false);
  // Sparks rising off a selected face, away from the pillar, in the two start colours.
  static void SelectionBurst(Canvas& canvas, ShapeCache& shapes, Vector2 origin, bool faceUp, float unit, Color from,
                             Color to, double time);
  // Stars flying out from a picked-up diamond; `progress` runs from 0 to 1 over the burst's life.
  static void StarBurst(Canvas& canvas, ShapeCache& shapes, Vector2 centre, float unit, float progress, Color from,
                        Color to);
  // A faceted gem filling the box, with a glint that comes and goes.
  static void Diamond(Canvas& canvas, ShapeCache& shapes, const Rect& box, Color tint, double time);

  static float CornerRadius(float unit) { return 0.22f * unit; }
};

}  // namespace desktop::render
