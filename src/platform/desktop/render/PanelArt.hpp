#pragma once

#include "engine/render/Color.hpp"
#include "engine/ui/Rect.hpp"
#include "platform/desktop/render/Canvas.hpp"
#include "platform/desktop/render/ShapeCache.hpp"

namespace desktop::render {

// The screens' surfaces: cards that panels sit on and the buttons' pills, painted once per size.
class PanelArt {
 public:
  enum class Pill { Primary, Secondary };

  // A rounded card shaded from top to bottom, with a thin light border.
  static void Card(Canvas& canvas, ShapeCache& shapes, const engine::Rect& rect, float radius, uint32_t top,
                   uint32_t bottom);
  // A button's pill with its drop shadow; `alpha` dims it as a whole.
  static void Button(Canvas& canvas, ShapeCache& shapes, const engine::Rect& rect, float unit, Pill kind, float alpha);
};

}  // namespace desktop::render
