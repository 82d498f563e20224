#pragma once

#include <functional>
#include <string>

namespace engine {

// A call made when a playing state's time reaches `time` (seconds from the state's start).
struct AnimationEvent {
  float time = 0.0f;
  std::string name{};
  std::function<void()> call{};
};

}  // namespace engine
