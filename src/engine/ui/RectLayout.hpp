#pragma once

#include <optional>
#include <string_view>

#include "engine/object/Component.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Rect.hpp"

namespace engine {

// Where a control sits, laid out on a 1080 x 1920 portrait reference screen in pixels from
// its top-left corner.
class RectLayout : public Cloneable<RectLayout> {
 public:
  static constexpr std::string_view kClassName = "RectLayout";
  static constexpr float kReferenceWidth = 1080.0f;
  static constexpr float kReferenceHeight = 1920.0f;
  // A finger's box is at least this share of the screen's shorter side: 44 points on a phone 390
  // points across. The reference screen gives every control that much already up to 9:16; only
  // wider screens, which fit the reference to their height, need more.
  static constexpr float kFingerShare = 44.0f / 390.0f;

  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  // Where the box goes instead on screens wider than 9:16, for a panel whose controls would not
  // fit a finger there in their usual places.
  std::optional<Rect> wide;
  // A box a finger presses: it grows about its centre to a finger's size where the screen is short.
  bool fingerSized = false;

  // Whether the screen is wider than the reference, so that the reference is fitted to its height.
  static bool IsWide(const Screen& screen);

  // The rectangle on the real screen: the reference screen scaled to fit whole and centred, so
  // a screen of another shape gets bars at the sides or at the top and bottom.
  Rect ScreenRect(const Screen& screen) const;
};

}  // namespace engine
