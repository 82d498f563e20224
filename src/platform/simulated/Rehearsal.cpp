#include "platform/simulated/Rehearsal.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "engine/math/NextFloat.hpp"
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

// A plan's second lane while the rehearsal has not needed it yet.
constexpr int kOpen = -1;
constexpr float kNowhere = std::numeric_limits<float>::infinity();

class Rehearsal {
 public:
  Rehearsal(const Situation& situation, const Plan& plan)
      : s_(situation),
        plan_(plan),
        step_(situation.moveSpeed * situation.frameTime),
        run_(situation.speed * situation.frameTime),
        t_(situation.frame) {
    // Squares keep their x and whether they are there, so where each covers is worked out once.
    for (size_t lane = 0; lane < 2; ++lane) {
      for (size_t column = 0; column < kColumns; ++column) {
        const SeenSquare& square = s_.lanes[lane][column];
        const bool there = square.seen && square.active;
        covers_[lane][column] = {there ? square.x - kSquareHalfWidth : kNowhere,
                                 there ? square.x + kSquareHalfWidth : -kNowhere};
        if (square.move) moving_ |= Bit(static_cast<int>(lane), static_cast<int>(column));
      }
      farEdge_[lane] = s_.lanes[lane][kColumns - 1].x + kSquareHalfWidth;
    }
  }

  void ChooseSecond(int lane) { plan_[1] = lane; }
  const Outcome& outcome() const { return outcome_; }

  // Plays frame by frame until the outcome is known (true) or, with the second lane still open,
  // up to the frame that would first ask for it (false).
  bool Play() {
    const uint64_t end = s_.frame + kFrameLimit;
    for (; t_ < end; ++t_) {
      const uint64_t t = t_;
      // The square under the figure, found once: a gesture changes it only by jumping lanes.
      const int laneBefore = s_.lane;
      int column = ColumnUnder(s_.lane);
      if (plan_[1] == kOpen && AsksSecond(t, column)) return false;
      const Hand hand = Act(t, column);
      if (s_.lane != laneBefore) column = ColumnUnder(s_.lane);
      if (Judge(column)) {
        outcome_.end = t;
        return true;
      }
      RunOn();
      if (hand == Hand::Idle) RunQuietFrom(t, column, end);
    }
    outcome_.end = end;
    return true;
  }

 private:
  // Frames that would do just what the last one did in the hand and the judging: the figure on
  // the same square of a column already judged, the hand idle for as long as nothing it waits on
  // changes. They end with the hand's readiness, or where the figure leaves the x span in which
  // the square is the one under it, short of the last column's far edge.
  struct Quiet {
    uint64_t until;
    float from;
    float to;
  };

  // The frame's steps after the look and the hand: the run, the moves.
  void RunOn() {
    s_.figureX += run_;
    for (unsigned moving = moving_; moving != 0; moving &= moving - 1) {
      const int square = std::countr_zero(moving);
      StepSquare(square / kColumns, square % kColumns);
    }
    StepFigure();
  }

  // The second column's lane is asked for on it, or on the next column's square a jump lands on.
  bool AsksSecond(uint64_t t, int column) const {
    return column == kNext ||
           (column == kHere && plan_[0] != s_.lane && t >= s_.handReadyAt && ColumnUnder(plan_[0]) == kNext);
  }

  // An idle hand stays idle while it cannot jump, the square to jump to not being there, or while
  // a move waits on a next square that keeps its height; a square under way keeps its target.
  bool StaysIdle(int column) const {
    if (column != kHere && column != kNext) return true;
    const int lane = plan_[static_cast<size_t>(column - kHere)];
    return lane != s_.lane || !s_.lanes[static_cast<size_t>(lane)][static_cast<size_t>(column + 1)].move;
  }

  // While the hand can do nothing after frame t the figure only runs on, and moves under way go
  // on; t_ ends on the last such frame.
  void RunQuietFrom(uint64_t t, int column, uint64_t end) {
    const bool ready = t >= s_.handReadyAt;
    if (column < 0 || (ready && !StaysIdle(column))) return;
    const auto& covers = covers_[static_cast<size_t>(s_.lane)];
    Quiet quiet{ready ? end : std::min(end, s_.handReadyAt), covers[static_cast<size_t>(column)].from,
                std::min(covers[static_cast<size_t>(column)].to, farEdge_[static_cast<size_t>(s_.lane)])};
    // A square before this one is under the figure instead within that square's span; the span
    // left empty if one is under it already.
    for (int before = 0; before < column; ++before) {
      const Span& span = covers[static_cast<size_t>(before)];
      if (s_.figureX < span.from) {
        quiet.to = std::min(quiet.to, engine::NextDown(span.from));
      } else {
        quiet.from = std::max(quiet.from, engine::NextUp(span.to));
      }
    }
    while (t_ + 1 < quiet.until && quiet.from <= s_.figureX && s_.figureX <= quiet.to) {
      ++t_;
      RunOn();
    }
  }

  // The square of a lane under the figure, or none between two squares and over a gap.
  int ColumnUnder(int lane) const {
    const auto& covers = covers_[static_cast<size_t>(lane)];
    for (int column = 0; column < kColumns; ++column) {
      const Span& span = covers[static_cast<size_t>(column)];
      if (span.from <= s_.figureX && s_.figureX <= span.to) return column;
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
    if (s_.figureX > farEdge_[static_cast<size_t>(s_.lane)]) return true;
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

  // What the hand did: nothing for now, nothing only as the figure arrives, or a gesture.
  enum class Hand { Idle, Held, Acted };
  Hand Act(uint64_t t, int column) {
    if (column != kHere && column != kNext) return Hand::Idle;
    if (t < s_.handReadyAt) return Hand::Idle;
    const int lane = plan_[static_cast<size_t>(column - kHere)];
    // The game judges the arrival on a column after this frame's gestures.
    const bool arriving = column != s_.judgedColumn;
    return lane != s_.lane ? Jump(t, column, lane, arriving) : Move(t, column, arriving);
  }

  Hand Jump(uint64_t t, int column, int lane, bool arriving) {
    const SeenSquare& across = At(lane, column);
    if (!across.seen || !across.active) return Hand::Idle;
    if (arriving) {
      // Arriving on a higher square, the figure's eye is inside it: a jump finds that square.
      const SeenSquare& own = At(s_.lane, column);
      const float up = s_.lane == 0 ? 1.0f : -1.0f;
      if ((s_.figureY + up * kEyeHeight - (own.y + up * geometry::kSquareFace)) * up < 0.0f) return Hand::Held;
      // A jump as the figure arrives is judged in the lane it lands in.
      if (!Level(lane, column)) return Hand::Held;
    }
    if (t - s_.handDownAt > kTapFrames) {
      Gesture(t, Action::Kind::Refresh);
      return Hand::Acted;
    }
    // The figure lands on the square's face and leaves its own move behind; a square still under
    // way takes it along.
    s_.lane = lane;
    s_.figureY = lane == 0 ? across.y + geometry::kSquareFace : across.y - geometry::kSquareFace;
    s_.move.reset();
    if (across.move) StartFigureMove(s_.figureY + (across.move->targetY - across.y));
    Gesture(t, Action::Kind::Tap);
    return Hand::Acted;
  }

  // A move given while another is under way goes one level on from where that one was going.
  Hand Move(uint64_t t, int column, bool arriving) {
    SeenSquare& here = At(s_.lane, column);
    const SeenSquare& next = At(s_.lane, column + 1);
    if (!next.seen || !next.active) return Hand::Idle;
    const float from = here.move ? here.move->targetY : here.y;
    // Less than half a level apart rounds to none.
    const float levels = (next.y - from) / geometry::kLevelHeight;
    if (std::abs(levels) < 0.5f) return Hand::Idle;
    const float direction = levels > 0.0f ? 1.0f : -1.0f;
    // The first step is taken at once, before an arrival on this square is judged.
    if (arriving) {
      const SeenSquare& behind = At(s_.lane, column - 1);
      if (!behind.seen || std::abs(here.y + direction * step_ - behind.y) > kLevelTolerance) return Hand::Held;
    }
    here.move = Mover{here.x, from + direction * geometry::kLevelHeight};
    moving_ |= Bit(s_.lane, column);
    StepSquare(s_.lane, column);
    here.move->startedThisFrame = true;
    StartFigureMove((s_.move ? s_.move->targetY : s_.figureY) + direction * geometry::kLevelHeight);
    Gesture(t, direction > 0.0f ? Action::Kind::Raise : Action::Kind::Lower);
    return Hand::Acted;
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
  void StepSquare(int lane, int column) {
    SeenSquare& square = At(lane, column);
    if (std::exchange(square.move->startedThisFrame, false)) return;
    if (square.y == square.move->targetY) {
      square.move.reset();
      moving_ &= ~Bit(lane, column);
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
  Plan plan_;
  float step_;
  float run_;   // the figure's run in a frame
  uint64_t t_;  // the frame being played
  // Where each square covers the figure's x, edges included, as Covers has it; nowhere for a
  // square not there.
  struct Span {
    float from;
    float to;
  };
  std::array<std::array<Span, kColumns>, 2> covers_;
  std::array<float, 2> farEdge_;  // of each lane's last column, past which the stretch is run
  // The squares under way, a bit each by lane and column.
  static unsigned Bit(int lane, int column) { return 1u << static_cast<unsigned>(lane * kColumns + column); }
  unsigned moving_ = 0;
  Outcome outcome_;
};

}  // namespace

std::array<Outcome, 2> Rehearse(const Situation& situation, int firstLane) {
  Rehearsal low(situation, {firstLane, kOpen});
  if (low.Play()) return {low.outcome(), low.outcome()};
  Rehearsal high = low;
  low.ChooseSecond(0);
  high.ChooseSecond(1);
  low.Play();
  high.Play();
  return {low.outcome(), high.outcome()};
}

}  // namespace platform::simulated
