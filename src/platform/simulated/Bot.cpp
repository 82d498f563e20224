#include "platform/simulated/Bot.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/PlayerController.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/track/CreateMap.hpp"
#include "game/track/TrackGeometry.hpp"
#include "platform/simulated/Pilot.hpp"

namespace platform::simulated {
namespace {

namespace geometry = game::track_geometry;

// An idle finger that has rested this long is put down afresh, so that it can still tap.
constexpr uint64_t kRefreshAge = 8;
// Moves older than this have long ended.
constexpr uint64_t kMemoryFrames = 600;

// Better: passes more arrivals, then lives or at least dies later, takes fewer gestures, and is
// done sooner.
bool Better(const Outcome& a, const Outcome& b) {
  if (a.passed != b.passed) return a.passed > b.passed;
  if (a.died != b.died) return !a.died;
  if (a.died && a.end != b.end) return a.end > b.end;
  if (a.gestures != b.gestures) return a.gestures < b.gestures;
  return a.last < b.last;
}

}  // namespace

engine::Vector2 Bot::HandPosition() const {
  return {static_cast<float>(scene_.screen().width) * 0.5f, static_cast<float>(scene_.screen().height) * 0.35f};
}

Bot::ScreenSpan Bot::Screen() const {
  const engine::Camera* camera = scene_.mainCamera();
  if (!camera) return {};
  return {true, camera->transform().position().x, camera->HalfWidthOn(scene_.screen()) + kSquareHalfWidth};
}

std::optional<Situation> Bot::Look(uint64_t frame, const Pilot& pilot, bool squares) {
  const engine::Vector3 at = main_.playerController->transform().position();
  // Made in place: a situation is a few hundred bytes.
  std::optional<Situation> seen;
  Situation& s = seen.emplace();
  s.frame = frame;
  s.frameTime = scene_.deltaTime();
  const auto* motor = main_.gameManager->playerMotor.Get();
  s.speed = motor ? motor->speed : 0.0f;
  s.moveSpeed = main_.playerController->ySpeedMove;
  s.figureX = at.x;
  s.figureY = at.y;
  s.lane = at.y < 0.0f ? 0 : 1;
  // A finger that is not resting goes down in this frame.
  s.handDownAt = pilot.RestingSince().value_or(frame);
  s.handReadyAt = s.handDownAt + 1;

  here_ = nullptr;
  const engine::Transform& own = *main_.createMap->maps[static_cast<size_t>(s.lane)];
  for (int i = 0; i < own.childCount(); ++i) {
    const engine::Transform& square = own.GetChild(i);
    if (square.gameObject().activeSelf() && Covers(square.position().x, at.x)) here_ = &square;
  }
  if (!here_) {
    seen.reset();
    return seen;
  }
  if (squares) LookAtSquares(s);

  if (figureMove_ && at.y != figureMove_->move.targetY) {
    s.move = figureMove_->move;
    s.move->steps = static_cast<int>(frame - figureMove_->frame);
    s.move->lastX = at.x;
    s.move->lastY = at.y;
  } else {
    figureMove_.reset();
  }
  if (judgedX_ && std::lround((here_->position().x - *judgedX_) / geometry::kColumnSpacing) >= 1) {
    s.judgedColumn = kBehind;
  }
  return seen;
}

// The squares on screen from the column behind the figure's to the second one ahead, in both lanes.
void Bot::LookAtSquares(Situation& s) {
  const float hereX = here_->position().x;
  const ScreenSpan screen = Screen();
  std::array<float, kColumns> columnX{};
  for (int column = 0; column < kColumns; ++column) {
    columnX[static_cast<size_t>(column)] = hereX + static_cast<float>(column - kHere) * geometry::kColumnSpacing;
  }
  // Each square once, against every column: the last one in a column's reach is the one seen
  // there. A square a whole column's spacing beyond the first or the last is in none's reach.
  const float first = columnX.front() - geometry::kColumnSpacing;
  const float last = columnX.back() + geometry::kColumnSpacing;
  // Squares are used again further on: a remembered move counts only where it was made, so only
  // moves made within reach can count.
  movesInReach_.clear();
  for (const SquareMove& made : squareMoves_) {
    if (first <= made.second.move.targetX && made.second.move.targetX <= last) movesInReach_.push_back(&made);
  }
  for (int lane = 0; lane < 2; ++lane) {
    const engine::Transform& container = *main_.createMap->maps[static_cast<size_t>(lane)];
    auto& columns = s.lanes[static_cast<size_t>(lane)];
    for (int column = 0; column < kColumns; ++column)
      columns[static_cast<size_t>(column)].x = columnX[static_cast<size_t>(column)];
    for (int i = 0; i < container.childCount(); ++i) {
      const engine::Transform& square = container.GetChild(i);
      const engine::Vector3 p = square.position();
      if (p.x < first || p.x > last || !screen.Shows(p.x)) continue;
      // The columns run left to right, so those in reach of the square come one after another.
      for (SeenSquare& seen : columns) {
        const float from = p.x - seen.x;
        if (from >= geometry::kColumnSpacing * 0.5f) continue;
        if (from <= -geometry::kColumnSpacing * 0.5f) break;
        seen = {true, square.gameObject().activeSelf(), p.x, p.y, std::nullopt};
        const auto made = std::find_if(movesInReach_.begin(), movesInReach_.end(),
                                       [&](const SquareMove* entry) { return entry->first == &square; });
        if (made == movesInReach_.end() || p.x != (*made)->second.move.targetX || p.y == (*made)->second.move.targetY) {
          continue;
        }
        seen.move = (*made)->second.move;
      }
    }
  }
}

Outcome Bot::Choose(const Situation& s) const {
  const std::array<std::array<Outcome, 2>, 2> tried = {Rehearse(s, 0), Rehearse(s, 1)};
  Outcome best = tried[static_cast<size_t>(s.lane)][static_cast<size_t>(s.lane)];
  for (int first = 0; first < 2; ++first) {
    for (int second = 0; second < 2; ++second) {
      // Staying in the lane is the one to beat, and is no better than itself.
      if (first == s.lane && second == s.lane) continue;
      const Outcome& other = tried[static_cast<size_t>(first)][static_cast<size_t>(second)];
      if (Better(other, best)) best = other;
    }
  }
  return best;
}

Bot::View Bot::ViewOf(const Situation& s) {
  View view;
  view.lanes = s.lanes;
  // A square under way goes where its move takes it, as the rehearsal steps it.
  for (auto& lane : view.lanes) {
    for (SeenSquare& square : lane) {
      if (square.move) square.y = square.move->targetY;
    }
  }
  view.lane = s.lane;
  view.judgedColumn = s.judgedColumn;
  if (s.move) view.figureTargetY = s.move->targetY;
  view.handReadyAt = s.handReadyAt;
  view.handDownAt = s.handDownAt;
  view.speed = s.speed;
  return view;
}

bool Bot::View::Of(const Situation& s) const {
  if (lane != s.lane || judgedColumn != s.judgedColumn || handReadyAt != s.handReadyAt || handDownAt != s.handDownAt ||
      speed != s.speed || figureTargetY != (s.move ? std::optional<float>(s.move->targetY) : std::nullopt)) {
    return false;
  }
  for (size_t row = 0; row < 2; ++row) {
    for (size_t column = 0; column < kColumns; ++column) {
      const SeenSquare& seen = s.lanes[row][column];
      const SeenSquare& kept = lanes[row][column];
      if (kept.seen != seen.seen || kept.active != seen.active || kept.x != seen.x || kept.move != seen.move ||
          kept.y != (seen.move ? seen.move->targetY : seen.y)) {
        return false;
      }
    }
  }
  return true;
}

Action Bot::Planned(const Situation& s) {
  const bool holds =
      plan_ && plan_->first.Of(s) && (plan_->second.kind == Action::Kind::None || plan_->second.frame >= s.frame);
  if (!holds) plan_.emplace(ViewOf(s), Choose(s).first);
  return plan_->second;
}

// A move given while another is under way goes one level on from where that one was going.
void Bot::Remember(uint64_t frame, float direction, const Situation& s) {
  const SeenSquare& here = s.lanes[static_cast<size_t>(s.lane)][kHere];
  const float from = here.move ? here.move->targetY : here.y;
  std::erase_if(squareMoves_,
                [&](const auto& entry) { return entry.first == here_ || entry.second.frame + kMemoryFrames < frame; });
  squareMoves_.push_back({here_, {Mover{here.x, from + direction * geometry::kLevelHeight}, frame}});
  const float figureFrom = s.move ? s.move->targetY : s.figureY;
  figureMove_ = Made{Mover{s.figureX, figureFrom + direction * geometry::kLevelHeight}, frame};
}

void Bot::Do(const Action& action, uint64_t frame, const Situation& s, Pilot& pilot) {
  switch (action.kind) {
    case Action::Kind::Tap:
      // The jump leaves the figure's own move behind.
      pilot.Lift(frame);
      figureMove_.reset();
      break;
    case Action::Kind::Raise:
    case Action::Kind::Lower: {
      const float direction = action.kind == Action::Kind::Raise ? 1.0f : -1.0f;
      // A swipe to the left moves the square up, one to the right moves it down.
      pilot.Flick(frame, -direction);
      Remember(frame, direction, s);
      break;
    }
    case Action::Kind::Refresh:
      pilot.Withdraw(frame);
      break;
    case Action::Kind::None:
      break;
  }
}

void Bot::Play(uint64_t frame, Pilot& pilot) {
  // Frames missed while the figure could not act (a lost life) make what the bot remembers stale.
  if (frame != lastFrame_ + 1) {
    judgedX_.reset();
    squareMoves_.clear();
    figureMove_.reset();
    plan_.reset();
  }
  lastFrame_ = frame;
  // A finger put down only now can neither gesture in this frame nor be due for putting down afresh,
  // so the squares need no look.
  const bool handJustDown = !pilot.RestingSince();
  const std::optional<Situation> seen = Look(frame, pilot, !handJustDown);
  if (handJustDown) pilot.Rest(frame, HandPosition());
  if (seen && handJustDown) {
    judgedX_ = here_->position().x;
  } else if (seen) {
    const Action action = Planned(*seen);
    const uint64_t restingSince = *pilot.RestingSince();
    if (action.kind != Action::Kind::None && action.frame == frame) {
      Do(action, frame, *seen, pilot);
    } else if (restingSince + kRefreshAge <= frame &&
               (action.kind == Action::Kind::None || action.frame >= frame + 2)) {
      // Lifting and putting the finger down again takes two frames, in which nothing is due.
      pilot.Withdraw(frame);
    }
    judgedX_ = here_->position().x;
  }
}

}  // namespace platform::simulated
