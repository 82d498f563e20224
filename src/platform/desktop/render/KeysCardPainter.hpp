#pragma once

#include "platform/desktop/Overlay.hpp"
#include "platform/desktop/render/Canvas.hpp"
#include "platform/desktop/render/Letterbox.hpp"
#include "platform/desktop/render/ShapeCache.hpp"
#include "platform/desktop/render/TextCache.hpp"
#include "platform/desktop/render/Wording.hpp"

namespace desktop::render {

// The settings' KEYS card over the game: a row per action with its keys, the row waiting for a
// new key lit, and how to change one.
class KeysCardPainter {
 public:
  KeysCardPainter(Canvas& canvas, ShapeCache& shapes, TextCache& text, const Wording& say, const Letterbox& box)
      : canvas_(canvas), shapes_(shapes), text_(text), say_(say), box_(box) {}

  void Draw(const Overlay& overlay);

 private:
  engine::Rect Ref(float x, float y, float width, float height) const {
    return box_.Map(engine::Rect{x, y, width, height});
  }
  float Px(float reference) const { return reference * box_.scale(); }

  Canvas& canvas_;
  ShapeCache& shapes_;
  TextCache& text_;
  const Wording& say_;
  const Letterbox& box_;
};

}  // namespace desktop::render
