#pragma once

#include "engine/object/Component.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Rect.hpp"

namespace engine {

// Where a control sits, laid out on a 1080 x 1920 portrait reference screen in pixels from
// its top-left corner.
class RectLayout : public Cloneable<RectLayout> {
 public:
  static constexpr float kReferenceWidth = 1080.0f;
  static constexpr float kReferenceHeight = 1920.0f;

  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  // The rectangle on the real screen: the reference screen scaled to fit whole and centred, so
  // a screen of another shape gets bars at the sides or at the top and bottom.
  Rect ScreenRect(const Screen& screen) const;
};

}  // namespace engine
