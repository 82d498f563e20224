#pragma once

#include <cstdint>

namespace platform::headless {

// The headless clock: every frame lasts the same time, so a run is a pure function of its inputs.
class FixedStepClock {
 public:
  static constexpr float kDefaultFrameTime = 1.0f / 60.0f;

  explicit FixedStepClock(float frameTime = kDefaultFrameTime) : frameTime_(frameTime) {}
  float NextFrameTime() {
    ++frames_;
    return frameTime_;
  }
  uint64_t frames() const { return frames_; }

 private:
  float frameTime_;
  uint64_t frames_ = 0;
};

}  // namespace platform::headless
