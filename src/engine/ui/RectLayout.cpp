/*
 * Maps a layout from the reference screen to real pixels, using one scale for both axes so that
 * controls keep their proportions.
 */
#include "engine/ui/RectLayout.hpp"

#include <algorithm>

namespace engine {

Rect RectLayout::ScreenRect(const Screen& screen) const {
  const auto screenWidth = static_cast<float>(screen.width);
  const auto screenHeight = static_cast<float>(screen.height);
  const float scale = std::min(screenWidth / kReferenceWidth, screenHeight / kReferenceHeight);
  // A 1080 x 2400 screen gives scale 1, left 0 and top 240.
  const float left = (screenWidth - kReferenceWidth * scale) * 0.5f;
  const float top = (screenHeight - kReferenceHeight * scale) * 0.5f;
  return {left + x * scale, top + y * scale, width * scale, height * scale};
}

}  // namespace engine
