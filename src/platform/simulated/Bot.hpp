#pragma once

#include <array>
#include <cmath>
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
// gesture of the one that gets furthest when that gesture is due. It rehearses again only when
// what it sees has changed since it chose: a square moved, came or went, the figure jumped or
// moved, the hand gestured; otherwise the figure runs on as rehearsed and the plan holds.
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

  // What the player sees before this frame, or nothing while the figure is between two squares;
  // the squares around it only when asked.
  std::optional<Situation> Look(uint64_t frame, const Pilot& pilot, bool squares);
  void LookAtSquares(Situation& s);
  // Where the screen shows squares along the track, as the camera stands before the frame.
  struct ScreenSpan {
    bool camera = false;
    float middle = 0.0f;
    float reach = 0.0f;  // from the middle to the furthest square centre in sight
    bool Shows(float x) const { return camera && std::abs(x - middle) < reach; }
  };
  ScreenSpan Screen() const;
  // What a plan was chosen from, apart from how far the figure has run since.
  struct View {
    std::array<std::array<SeenSquare, kColumns>, 2> lanes;
    int lane = 0;
    int judgedColumn = kHere;
    std::optional<float> figureTargetY;
    uint64_t handReadyAt = 0;
    uint64_t handDownAt = 0;
    float speed = 0.0f;
    // Whether the situation is what this view was made from, without making its view.
    bool Of(const Situation& s) const;
  };
  static View ViewOf(const Situation& s);

  // The outcome of the best of the plans tried.
  Outcome Choose(const Situation& s) const;
  // The first action of the plan chosen last while it holds, else of the best one now.
  Action Planned(const Situation& s);
  void Do(const Action& action, uint64_t frame, const Situation& s, Pilot& pilot);
  void Remember(uint64_t frame, float direction, const Situation& s);
  engine::Vector2 HandPosition() const;

  engine::Scene& scene_;
  const content::MainScene& main_;
  uint64_t lastFrame_ = 0;
  const engine::Transform* here_ = nullptr;  // the square under the figure
  std::optional<float> judgedX_;             // the column of the last arrival the game judged
  using SquareMove = std::pair<const engine::Transform*, Made>;
  std::vector<SquareMove> squareMoves_;          // the last move of each square lately moved
  std::vector<const SquareMove*> movesInReach_;  // of those, the ones made where the bot looks, kept between looks
  std::optional<Made> figureMove_;               // the figure's part of the last move, until it has ended
  std::optional<std::pair<View, Action>> plan_;  // the plan chosen last, and what it was chosen from
};

}  // namespace platform::simulated
