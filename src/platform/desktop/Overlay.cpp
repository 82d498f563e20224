#include "platform/desktop/Overlay.hpp"

#include "engine/ui/RectLayout.hpp"

namespace desktop {

std::string ResumeWords(const Overlay& overlay) {
  return overlay.touch ? "tap to resume" : "click or press a key to resume";
}
std::string CloseWords(const Overlay& overlay) {
  return overlay.touch ? "tap anywhere to close" : "click anywhere to close";
}

engine::Rect AdCloseAreaOn(const engine::Screen& screen) {
  engine::RectLayout layout;
  layout.x = kAdCloseArea.x;
  layout.y = kAdCloseArea.y;
  layout.width = kAdCloseArea.width;
  layout.height = kAdCloseArea.height;
  return layout.ScreenRect(screen);
}

}  // namespace desktop
