#pragma once

#include <cstdint>
#include <optional>

#include "content/MainScene.hpp"
#include "engine/object/Scene.hpp"
#include "engine/object/Transform.hpp"

namespace platform::simulated {

class Pilot;

// A player that looks at the squares ahead as the screen shows them and swipes or taps in time:
// it brings the square under the figure level with the next one, and jumps across to the other
// lane when its own lane has a gap ahead or the other lane asks for fewer moves.
class Bot {
 public:
  Bot(engine::Scene& scene, const content::MainScene& main) : scene_(scene), main_(main) {}

  // Called before a frame while the figure may act and the pilot's hand is free.
  void Play(uint64_t frame, Pilot& pilot);

 private:
  // The square of a lane within `halfWidth` of `x`, active or not.
  const engine::Transform* SquareAt(int lane, float x, float halfWidth) const;
  // Whether a square is still on its way after a move.
  bool Settled(const engine::Transform& square) const;
  // Level steps between a square and the next one of its lane; none when the next is a gap.
  std::optional<int> StepsToNext(int lane, const engine::Transform& square) const;
  engine::Vector2 HandPosition() const;
  static int FramesFor(int steps);

  engine::Scene& scene_;
  const content::MainScene& main_;
  uint64_t busyUntil_ = 0;  // a move under way: the frame from which the bot looks again
};

}  // namespace platform::simulated
