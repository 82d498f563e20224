#include "platform/desktop/Overlay.hpp"

#include "engine/ui/RectLayout.hpp"

namespace desktop {

std::string ResumeKey(const Overlay& overlay) {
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

engine::Rect AdCloseAreaOn(const engine::Screen& screen) { return ReferenceAreaOn(kAdCloseArea, screen); }

}  // namespace desktop
