/*
 * Steps a scene by fixed clock times, waking it first if still asleep.
 */
#include "platform/headless/HeadlessRunner.hpp"

namespace platform::headless {

void HeadlessRunner::RunFrames(uint64_t frames) {
  if (!scene_.IsAwake()) scene_.Awaken();
  for (uint64_t i = 0; i < frames; ++i) scene_.Step(clock_.NextFrameTime());
}

}  // namespace platform::headless
