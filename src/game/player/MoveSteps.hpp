#pragma once

#include <cmath>

#include "engine/math/Vector.hpp"

namespace game::move_steps {

// Pulling a pushed figure back along the line to its target slows its lift: at 0.46 of the
// mover's speed the move already ends two frames later than an unpushed one, just below the
// mover's speed hundreds later. From a push of this share on, the move only lifts or lowers the
// figure and lets it run on.
inline constexpr float kPullBackShare = 0.44f;

// A straight step of at most `m` from `p` towards `target`, landing on it when within reach.
inline engine::Vector2 StepTowards(engine::Vector2 p, engine::Vector2 target, float m) {
  const float distance = engine::Vector2::Distance(p, target);
  if (distance <= m || distance == 0.0f) return target;
  return p + (target - p) * m / distance;
}

inline float StepTowards(float y, float targetY, float m) {
  if (std::abs(targetY - y) <= m) return targetY;
  return y + (targetY > y ? m : -m);
}

}  // namespace game::move_steps
