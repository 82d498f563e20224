#include "platform/simulated/Rehearsal.hpp"

#include <cmath>
#include <utility>

#include "engine/math/Vector.hpp"
#include "game/player/MoveSteps.hpp"

namespace platform::simulated {
namespace {

namespace geometry = game::track_geometry;

// Over a gap the figure holds on while its far ray still finds ground ahead.
constexpr float kGroundAhead = geometry::kRayReach;
using geometry::kLevelTolerance;
constexpr float kEyeHeight = geometry::kRayHeight;  // the figure looks for squares from above its feet
constexpr uint64_t kTapFrames = 20;                 // a tap lifts the finger within a third of a second
constexpr uint64_t kFrameLimit = 600;               // slow moves hold the figure back for a while
// The game's own steps of a move, so the rehearsal moves squares and the figure as it does.
using game::move_steps::kPullBackShare;
using game::move_steps::StepTowards;

class Rehearsal {
 public:
  Rehearsal(const Situation& situation, const Plan& plan)
      : s_(situation), plan_(plan), step_(situation.moveSpeed * situation.frameTime) {}

  Outcome Play() {
    for (uint64_t t = s_.frame; t < s_.frame + kFrameLimit; ++t) {
      // The square under the figure, found once: a gesture changes it only by jumping lanes.
      const int laneBefore = s_.lane;
      int column = ColumnUnder();
      Act(t, column);
      if (s_.lane != laneBefore) column = ColumnUnder();
      if (Judge(column)) {
        outcome_.end = t;
        return outcome_;
      }
      s_.figureX += s_.speed * s_.frameTime;
      for (auto& lane : s_.lanes) {
        for (SeenSquare& square : lane) StepSquare(square);
      }
      StepFigure();
    }
    outcome_.end = s_.frame + kFrameLimit;
    return outcome_;
  }

 private:
  // The square of the figure's lane under it, or none between two squares and over a gap.
  int ColumnUnder() const {
    const auto& lane = s_.lanes[static_cast<size_t>(s_.lane)];
    for (int column = 0; column < kColumns; ++column) {
      const SeenSquare& square = lane[static_cast<size_t>(column)];
      if (square.seen && square.active && Covers(square.x, s_.figureX)) return column;
    }
    return -1;
  }
  SeenSquare& At(int lane, int column) { return s_.lanes[static_cast<size_t>(lane)][static_cast<size_t>(column)]; }
  bool Level(int lane, int column) {
    if (column <= kBehind) return false;
    const SeenSquare& behind = At(lane, column - 1);
    return behind.seen && std::abs(behind.y - At(lane, column).y) <= kLevelTolerance;
  }

  // The game's look at the ground before the figure runs on; true when the stretch is decided.
  bool Judge(int column) {
    const auto& lane = s_.lanes[static_cast<size_t>(s_.lane)];
    if (s_.figureX > lane[kColumns - 1].x + kSquareHalfWidth) return true;
    if (column < 0) return outcome_.died = !GroundAhead();
    if (column == s_.judgedColumn) return false;
    s_.judgedColumn = column;
    if (!Level(s_.lane, column)) return outcome_.died = true;
    ++outcome_.passed;
    if (column < kNext) return false;
    // The second column can only be judged when the square after it is in sight.
    return column == kColumns - 1 || !At(plan_[1], column + 1).seen;
  }

  // Over a gap, or between two squares, the figure holds on while there is ground just ahead;
  // where the bot cannot see, it assumes there is.
  bool GroundAhead() const {
    const float ahead = s_.figureX + kGroundAhead;
    for (const SeenSquare& square : s_.lanes[static_cast<size_t>(s_.lane)]) {
      if (Covers(square.x, ahead)) return !square.seen || square.active;
    }
    return false;
  }

  void Act(uint64_t t, int column) {
    if (column != kHere && column != kNext) return;
    if (t < s_.handReadyAt) return;
    const int lane = plan_[static_cast<size_t>(column - kHere)];
    // The game judges the arrival on a column after this frame's gestures.
    const bool arriving = column != s_.judgedColumn;
    if (lane != s_.lane) {
      Jump(t, column, lane, arriving);
    } else {
      Move(t, column, arriving);
    }
  }

  void Jump(uint64_t t, int column, int lane, bool arriving) {
    const SeenSquare& across = At(lane, column);
    if (!across.seen || !across.active) return;
    if (arriving) {
      // Arriving on a higher square, the figure's eye is inside it: a jump finds that square.
      const SeenSquare& own = At(s_.lane, column);
      const float up = s_.lane == 0 ? 1.0f : -1.0f;
      if ((s_.figureY + up * kEyeHeight - (own.y + up * geometry::kSquareFace)) * up < 0.0f) return;
      // A jump as the figure arrives is judged in the lane it lands in.
      if (!Level(lane, column)) return;
    }
    if (t - s_.handDownAt > kTapFrames) {
      Gesture(t, Action::Kind::Refresh);
      return;
    }
    // The figure lands on the square's face and leaves its own move behind; a square still under
    // way takes it along.
    s_.lane = lane;
    s_.figureY = lane == 0 ? across.y + geometry::kSquareFace : across.y - geometry::kSquareFace;
    s_.move.reset();
    if (across.move) StartFigureMove(s_.figureY + (across.move->targetY - across.y));
    Gesture(t, Action::Kind::Tap);
  }

  // A move given while another is under way goes one level on from where that one was going.
  void Move(uint64_t t, int column, bool arriving) {
    SeenSquare& here = At(s_.lane, column);
    const SeenSquare& next = At(s_.lane, column + 1);
    if (!next.seen || !next.active) return;
    const float from = here.move ? here.move->targetY : here.y;
    const long levels = std::lround((next.y - from) / geometry::kLevelHeight);
    if (levels == 0) return;
    const float direction = levels > 0 ? 1.0f : -1.0f;
    // The first step is taken at once, before an arrival on this square is judged.
    if (arriving) {
      const SeenSquare& behind = At(s_.lane, column - 1);
      if (!behind.seen || std::abs(here.y + direction * step_ - behind.y) > kLevelTolerance) return;
    }
    here.move = Mover{here.x, from + direction * geometry::kLevelHeight};
    StepSquare(here);
    here.move->startedThisFrame = true;
    StartFigureMove((s_.move ? s_.move->targetY : s_.figureY) + direction * geometry::kLevelHeight);
    Gesture(t, direction > 0.0f ? Action::Kind::Raise : Action::Kind::Lower);
  }

  void StartFigureMove(float targetY) {
    s_.move = Mover{s_.figureX, targetY};
    StepFigure();
    if (s_.move) s_.move->startedThisFrame = true;
  }

  void Gesture(uint64_t t, Action::Kind kind) {
    if (outcome_.first.kind == Action::Kind::None) outcome_.first = {kind, t};
    if (kind != Action::Kind::Refresh) ++outcome_.gestures;
    outcome_.last = t;
    // The finger comes up with the gesture and goes down again in the next frame.
    s_.handDownAt = t + 1;
    s_.handReadyAt = t + 2;
  }

  // The moves' steps after the frame's updates; a move started by a gesture took its first step at once.
  void StepSquare(SeenSquare& square) {
    if (!square.move) return;
    if (std::exchange(square.move->startedThisFrame, false)) return;
    if (square.y == square.move->targetY) {
      square.move.reset();
      return;
    }
    square.y = StepTowards({square.x, square.y}, {square.move->targetX, square.move->targetY}, step_).y;
    ++square.move->steps;
  }

  // The figure's part of a move: while it runs slower than the move, the move pulls it back to
  // where it was; once faster, only its height.
  void StepFigure() {
    if (!s_.move) return;
    Mover& move = *s_.move;
    if (std::exchange(move.startedThisFrame, false)) return;
    const engine::Vector2 p{s_.figureX, s_.figureY};
    if (p.y == move.targetY) {
      s_.move.reset();
      return;
    }
    if (!move.heightOnly && move.steps >= 2 &&
        engine::Vector2::Distance(p, {move.lastX, move.lastY}) >= kPullBackShare * step_) {
      move.heightOnly = true;
    }
    const engine::Vector2 next = move.heightOnly ? engine::Vector2{p.x, StepTowards(p.y, move.targetY, step_)}
                                                 : StepTowards(p, {move.targetX, move.targetY}, step_);
    s_.figureX = next.x;
    s_.figureY = next.y;
    move.lastX = next.x;
    move.lastY = next.y;
    ++move.steps;
  }

  Situation s_;
  const Plan& plan_;
  const float step_;
  Outcome outcome_;
};

}  // namespace

Outcome Rehearse(Situation situation, const Plan& plan) { return Rehearsal(situation, plan).Play(); }

}  // namespace platform::simulated
