/*
 * Turns a box in reference pixels into real screen pixels. One scale serves both axes and half the
 * leftover space goes on each side; growth to finger size comes last because its minimum is
 * measured in real pixels.
 */
#include "engine/ui/RectLayout.hpp"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

// A length grown about its middle to at least `least`.
void AtLeast(float& from, float& length, float least) {
  if (length >= least) return;
  from -= (least - length) * 0.5f;
  length = least;
}

}  // namespace

bool RectLayout::IsWide(const Screen& screen) {
  // Cross-multiplied in 64 bits, so nothing is rounded by a division or overflows. A 1080 x 1920
  // screen compares equal and is not wide.
  return static_cast<int64_t>(screen.width) * static_cast<int64_t>(kReferenceHeight) >
         static_cast<int64_t>(screen.height) * static_cast<int64_t>(kReferenceWidth);
}

Rect RectLayout::ScreenRect(const Screen& screen) const {
  const auto screenWidth = static_cast<float>(screen.width);
  const auto screenHeight = static_cast<float>(screen.height);
  // On a 1920 x 1080 screen the height decides: scale 0.5625, a picture 607.5 wide, left 656.25
  // and top 0.
  const float scale = std::min(screenWidth / kReferenceWidth, screenHeight / kReferenceHeight);
  const float left = (screenWidth - kReferenceWidth * scale) * 0.5f;
  const float top = (screenHeight - kReferenceHeight * scale) * 0.5f;
  const Rect placed = wide && IsWide(screen) ? *wide : Rect{x, y, width, height};
  Rect rect{left + placed.x * scale, top + placed.y * scale, placed.width * scale, placed.height * scale};
  if (fingerSized) {
    const float finger = kFingerShare * std::min(screenWidth, screenHeight);
    AtLeast(rect.x, rect.width, finger);
    AtLeast(rect.y, rect.height, finger);
  }
  return rect;
}

}  // namespace engine
