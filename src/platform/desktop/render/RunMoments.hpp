#pragma once

#include <cstdint>
#include <optional>

#include "content/MainScene.hpp"
#include "engine/math/Vector.hpp"
#include "engine/object/Scene.hpp"

namespace desktop::render {

// What the renderer remembers of the frames it has drawn, so a moment can play out after it: the
// frame the score last went up and the figure's last jump between lanes. Everything is counted in
// the scene's frames, never in the clock's time, so an off-screen render of a replay draws the same
// pictures each time. It only reads the scene.
class RunMoments {
 public:
  struct ScoreRise {
    uint64_t frame = 0;
    int32_t score = 0;  // the score it rose to
  };
  struct Jump {
    uint64_t frame = 0;
    engine::Vector2 from{};  // the figure's feet, in world units, on the last frame drawn before it
  };

  // Called once for each frame drawn, before it is drawn. A frame count that goes back means a
  // scene of its own, and what was remembered is forgotten.
  void Observe(const engine::Scene& scene, const content::MainScene& main);

  uint64_t frame() const { return frame_; }
  const std::optional<ScoreRise>& scoreRise() const { return scoreRise_; }
  const std::optional<Jump>& jump() const { return jump_; }
  // Frames since the moment, 0 on the frame it was seen.
  uint64_t Since(uint64_t momentFrame) const { return frame_ - momentFrame; }

 private:
  uint64_t frame_ = 0;
  bool seen_ = false;
  int32_t score_ = 0;
  bool figureShown_ = false;
  engine::Vector2 feet_{};
  bool upright_ = true;
  std::optional<ScoreRise> scoreRise_;
  std::optional<Jump> jump_;
};

}  // namespace desktop::render
