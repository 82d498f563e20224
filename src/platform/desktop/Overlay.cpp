/*
 * Works out where the overlay's controls lie and which prompts suit the input in use. Row and
 * control areas are in reference-screen units, and ReferenceAreaOn turns such an area into one on
 * a real screen.
 */
#include "platform/desktop/Overlay.hpp"

#include "engine/ui/RectLayout.hpp"

namespace desktop {

std::string ResumeKey(const Overlay& overlay) {
  // The gamepad is asked about first, so it wins when touch is set as well.
  if (overlay.gamepad) return "pause.gamepad-resume";
  return overlay.touch ? "pause.tap-to-resume" : "pause.press-to-resume";
}
std::string CloseKey(const Overlay& overlay) { return overlay.touch ? "board.tap-to-close" : "board.click-to-close"; }

engine::Rect ReferenceAreaOn(const engine::Rect& reference, const engine::Screen& screen) {
  engine::RectLayout layout;
  layout.x = reference.x;
  layout.y = reference.y;
  layout.width = reference.width;
  layout.height = reference.height;
  layout.fingerSized = true;
  return layout.ScreenRect(screen);
}

engine::Rect BoardRowArea(const BoardColumnArea& column, size_t row) {
  constexpr float kRow = 66.0f;
  // Rows are 66 apart and 58 high; row 2 of a column at y 460 starts at 656.
  return {column.x, column.y + 64.0f + static_cast<float>(row) * kRow, column.width, kRow - 8.0f};
}

engine::Rect WatchControlArea(WatchControl control) {
  // The enum's order is the order on screen: Pause starts at x 45, Leave at 825.
  return {45.0f + static_cast<float>(control) * 260.0f, 1770.0f, 210.0f, 110.0f};
}

engine::Rect KeyRowArea(size_t row) { return {120.0f, 430.0f + static_cast<float>(row) * 150.0f, 840.0f, 130.0f}; }

engine::Rect AdCloseAreaOn(const engine::Screen& screen) { return ReferenceAreaOn(kAdCloseArea, screen); }

}  // namespace desktop
