#include "platform/desktop/render/TextFit.hpp"

#include <algorithm>

namespace desktop::render {

engine::Rect TextRoom(const engine::Rect& box) {
  // A quarter of the height clears a pill's half-circle ends; a box nearly square is round or
  // small, and keeps a little over a fifth of its width clear instead.
  const float side = std::min(box.height * 0.25f, box.width * 0.22f);
  const float top = box.height * 0.1f;
  return {box.x + side, box.y + top, std::max(0.0f, box.width - 2.0f * side), std::max(0.0f, box.height - 2.0f * top)};
}

}  // namespace desktop::render
