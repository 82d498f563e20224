#include "platform/desktop/FixedStepLoop.hpp"

#include <cmath>

namespace desktop {
namespace {

// A display frame measured a hair short of a step still pays for one, so a display running at
// the game's own rate gives one step per frame instead of alternating none and two.
constexpr double kTolerance = 0.0005;

}  // namespace

int FixedStepLoop::StepsAt(double now) {
  if (last_ && now > *last_) owed_ += now - *last_;
  last_ = now;
  int steps = static_cast<int>(std::floor((owed_ + kTolerance) / kStep));
  if (steps > kMaxStepsPerFrame) {
    steps = kMaxStepsPerFrame;
    owed_ = std::fmod(owed_, kStep);
  } else {
    owed_ -= steps * kStep;
  }
  return steps;
}

void FixedStepLoop::Hold(double now) {
  last_ = now;
  owed_ = 0.0;
}

}  // namespace desktop
