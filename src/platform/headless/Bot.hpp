#pragma once

#include <cstdint>

#include "content/MainScene.hpp"
#include "engine/object/Scene.hpp"

namespace platform {

class Pilot;

// A player that looks at the squares ahead as the screen shows them and swipes or taps in time.
class Bot {
 public:
  Bot(engine::Scene& scene, const content::MainScene& main) : scene_(scene), main_(main) {}

  // Called before a frame while the figure may act and the pilot's hand is free.
  void Play(uint64_t frame, Pilot& pilot);

 private:
  engine::Scene& scene_;
  const content::MainScene& main_;
};

}  // namespace platform
