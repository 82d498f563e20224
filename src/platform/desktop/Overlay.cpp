/*
 * Copies the reference-screen close area into a layout, which works out the matching rectangle on
 * the given screen.
 */
#include "platform/desktop/Overlay.hpp"

#include "engine/ui/RectLayout.hpp"

namespace desktop {

engine::Rect AdCloseAreaOn(const engine::Screen& screen) {
  engine::RectLayout layout;
  layout.x = kAdCloseArea.x;
  layout.y = kAdCloseArea.y;
  layout.width = kAdCloseArea.width;
  layout.height = kAdCloseArea.height;
  return layout.ScreenRect(screen);
}

}  // namespace desktop
