#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "content/MainScene.hpp"
#include "engine/object/Scene.hpp"
#include "engine/object/Transform.hpp"
#include "platform/simulated/Rehearsal.hpp"

namespace platform::simulated {

class Pilot;

// A player that looks at the squares on screen around the figure and, every frame, tries the
// ways of crossing its column and the next in either lane: it rehearses the jumps and moves each
// takes against the frames the figure spends on a column at its speed, and makes the first
// gesture of the one that gets furthest when that gesture is due.
class Bot {
 public:
  Bot(engine::Scene& scene, const content::MainScene& main) : scene_(scene), main_(main) {}

  // Called before a frame while the figure may act and the pilot's hand is free.
  void Play(uint64_t frame, Pilot& pilot);

 private:
  // A move the bot made, as it remembers it: what it aimed at and when.
  struct Made {
    Mover move;
    uint64_t frame = 0;
  };

  // What the player sees before this frame, or nothing while the figure is between two squares.
  std::optional<Situation> Look(uint64_t frame, const Pilot& pilot);
  void LookAtSquares(Situation& s);
  bool OnScreen(float x) const;
  // The outcome of the best of the plans tried.
  Outcome Choose(const Situation& s) const;
  void Do(const Action& action, uint64_t frame, const Situation& s, Pilot& pilot);
  void Remember(uint64_t frame, float direction, const Situation& s);
  engine::Vector2 HandPosition() const;

  engine::Scene& scene_;
  const content::MainScene& main_;
  uint64_t lastFrame_ = 0;
  const engine::Transform* here_ = nullptr;  // the square under the figure
  std::optional<float> judgedX_;             // the column of the last arrival the game judged
  std::vector<std::pair<const engine::Transform*, Made>> squareMoves_;  // the last move of each square lately moved
  std::optional<Made> figureMove_;  // the figure's part of the last move, until it has ended
};

}  // namespace platform::simulated
