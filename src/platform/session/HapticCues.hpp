#pragma once

#include "content/MainScene.hpp"
#include "engine/object/Scene.hpp"

namespace platform::session {

// A short buzz of the device when the figure dies and when a run reaches a new best, unless the
// player has switched vibration off. It only looks at the scene after each frame, so nothing of
// what a trace or a replay holds changes with it.
class HapticCues {
 public:
  static constexpr int kDeathMilliseconds = 80;
  static constexpr int kNewBestMilliseconds = 40;

  HapticCues(engine::Scene& scene, const content::MainScene& main) : scene_(scene), main_(main) {}

  void AfterFrame();

 private:
  void Buzz(int milliseconds);

  engine::Scene& scene_;
  const content::MainScene& main_;
  bool wasDead_ = false;
  bool wasNewBest_ = false;
};

}  // namespace platform::session
