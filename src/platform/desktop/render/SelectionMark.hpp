#pragma once

#include "engine/ui/Rect.hpp"
#include "platform/desktop/render/Canvas.hpp"

namespace desktop::render {

// The selected square for a player who asked for high contrast: a black and white frame around its
// face and dark stripes across it, so it stands out by shape and lightness and not by its yellow
// alone. `unit` is the pixels of one world unit.
class SelectionMark {
 public:
  static void HighContrast(Canvas& canvas, const engine::Rect& face, float unit);
};

}  // namespace desktop::render
