#pragma once

#include <cstdint>

#include "engine/object/Scene.hpp"
#include "platform/headless/FixedStepClock.hpp"

namespace platform::headless {

// Drives a scene without a window: fixed frame times, no drawing, no sound device.
class HeadlessRunner {
 public:
  HeadlessRunner(engine::Scene& scene, FixedStepClock clock) : scene_(scene), clock_(clock) {}

  void RunFrames(uint64_t frames);
  uint64_t frames() const { return clock_.frames(); }

 private:
  engine::Scene& scene_;
  FixedStepClock clock_;
};

}  // namespace platform::headless
