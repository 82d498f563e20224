#pragma once

#include <optional>

#include "engine/render/Color.hpp"
#include "engine/ui/Rect.hpp"
#include "platform/desktop/render/Canvas.hpp"
#include "platform/desktop/render/RunMoments.hpp"
#include "platform/desktop/render/ShapeCache.hpp"
#include "platform/desktop/render/TextCache.hpp"

namespace desktop::render {

// The score's answer to a new column: the number swells and eases back, and a "+1" floats up
// beside it and fades. A level-up (the screens' "RankUp" under way) swells it further, washes it
// gold and sends a ring of light and a few sparks out of it. Timed in frames since the rise.
class ScorePop {
 public:
  // `rankUp` is the share of the level-up under way, if one is.
  ScorePop(const RunMoments& moments, std::optional<float> rankUp, bool reducedMotion);

  // The score's scale about its middle; 1 at rest.
  float Scale() const;
  // The score's colour: its own at rest, gold at a level-up's start.
  engine::Color Tint(engine::Color rest) const;
  // How many pieces of confetti the level-up's banner rains: fewer under reduced motion.
  int Confetti() const { return reducedMotion_ ? 12 : 40; }
  // The "+1" and a level-up's ring and sparks around the score's box; `size` is its text's size
  // and `width` the number's width at rest.
  void Draw(Canvas& canvas, ShapeCache& shapes, TextCache& text, const engine::Rect& score, float size,
            float width) const;

  // Short enough to be over before the next column comes, at all but the highest speeds.
  static constexpr int kPopFrames = 14;
  static constexpr int kLevelPopFrames = 28;
  static constexpr int kPlusFrames = 28;

 private:
  // Frames since the score rose, when it has.
  std::optional<int> age_;
  bool levelUp_ = false;
  bool reducedMotion_ = false;
};

}  // namespace desktop::render
