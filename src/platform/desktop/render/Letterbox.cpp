/*
 * Fits the reference screen into the output by one uniform scale and a centring offset, both
 * worked out in the constructor, and the two Map overloads apply them to rectangles and points.
 */
#include "platform/desktop/render/Letterbox.hpp"

#include <algorithm>

#include "engine/ui/RectLayout.hpp"

namespace desktop::render {

Letterbox::Letterbox(int outputWidth, int outputHeight) : outputWidth_(outputWidth), outputHeight_(outputHeight) {
  constexpr float kWidth = engine::RectLayout::kReferenceWidth;
  constexpr float kHeight = engine::RectLayout::kReferenceHeight;
  const auto width = static_cast<float>(outputWidth);
  const auto height = static_cast<float>(outputHeight);
  // The smaller ratio keeps the whole frame visible: for 1920 x 1080 it is min(1.78, 0.5625),
  // giving a frame 607.5 wide that starts at x = 656.25.
  scale_ = std::max(std::min(width / kWidth, height / kHeight), 0.0f);
  frame_ = {(width - kWidth * scale_) * 0.5f, (height - kHeight * scale_) * 0.5f, kWidth * scale_, kHeight * scale_};
}

engine::Rect Letterbox::Map(const engine::Rect& reference) const {
  return {frame_.x + reference.x * scale_, frame_.y + reference.y * scale_, reference.width * scale_,
          reference.height * scale_};
}

engine::Vector2 Letterbox::Map(engine::Vector2 reference) const {
  return {frame_.x + reference.x * scale_, frame_.y + reference.y * scale_};
}

}  // namespace desktop::render
