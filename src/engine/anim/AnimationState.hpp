#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationEvent.hpp"

namespace engine {

// One clip an animator can play: how long it runs, on which layer, and the calls along the way.
// Every field has an initializer, so scene data may name just the fields it sets.
struct AnimationState {
  std::string name{};
  float length = 0.0f;  // seconds
  int layer = 0;
  bool loop = false;
  std::vector<AnimationEvent> events{};
};

}  // namespace engine
