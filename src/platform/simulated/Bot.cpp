#include "platform/simulated/Bot.hpp"

#include <cmath>
#include <cstdlib>

#include "game/core/GameManager.hpp"
#include "game/player/PlayerController.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/track/CreateMap.hpp"
#include "game/track/TrackGeometry.hpp"
#include "platform/simulated/Pilot.hpp"

namespace platform::simulated {
namespace {

namespace geometry = game::track_geometry;

constexpr int kMoveFrames = 9;    // a one-level move lands at its 8th step and ends at its 9th
constexpr float kSwipe = 300.0f;  // pixels: well past the swipe distance
constexpr float kSquareHalfWidth = geometry::kSquareWidth * 0.5f;

// Level of a square's height: both lanes count towards the middle.
float LevelOf(int lane, float y) {
  return lane == 0 ? (y + geometry::kLaneOrigin) / geometry::kLevelHeight
                   : (geometry::kLaneOrigin - y) / geometry::kLevelHeight;
}

}  // namespace

engine::Vector2 Bot::HandPosition() const {
  return {static_cast<float>(scene_.screen().width) * 0.5f, static_cast<float>(scene_.screen().height) * 0.35f};
}

const engine::Transform* Bot::SquareAt(int lane, float x, float halfWidth) const {
  const engine::Transform& container = *main_.createMap->maps[static_cast<size_t>(lane)];
  for (int i = 0; i < container.childCount(); ++i) {
    const engine::Transform& square = container.GetChild(i);
    if (std::abs(square.position().x - x) < halfWidth) return &square;
  }
  return nullptr;
}

bool Bot::Settled(const engine::Transform& square) const {
  const float level = LevelOf(square.position().y < 0.0f ? 0 : 1, square.position().y);
  return std::abs(level - std::round(level)) < 1e-3f;
}

std::optional<int> Bot::StepsToNext(int lane, const engine::Transform& square) const {
  const float xDelta = main_.playerController->xDelta;
  const engine::Transform* next = SquareAt(lane, square.position().x + xDelta, xDelta * 0.5f);
  if (!next || !next->gameObject().activeSelf()) return std::nullopt;
  return static_cast<int>(std::lround(LevelOf(lane, next->position().y) - LevelOf(lane, square.position().y)));
}

// Frames one lane's plan needs from here: the moves to level the next square, done one after another.
int Bot::FramesFor(int steps) { return std::abs(steps) * (kMoveFrames + 1); }

void Bot::Play(uint64_t frame, Pilot& pilot) {
  if (frame < busyUntil_) return;
  const auto& figure = *main_.playerController;
  const engine::Vector3 at = figure.transform().position();
  const int lane = at.y < 0.0f ? 0 : 1;
  // Only while the figure stands squarely on a square: between two squares a jump across would
  // land in the next column and be judged against the other lane's square behind it.
  const engine::Transform* here = SquareAt(lane, at.x, kSquareHalfWidth);
  if (!here || !here->gameObject().activeSelf() || !Settled(*here)) return;
  const engine::Transform* across = SquareAt(1 - lane, here->position().x, kSquareHalfWidth);
  const bool canCross = across && across->gameObject().activeSelf() && Settled(*across);

  const std::optional<int> own = StepsToNext(lane, *here);
  const std::optional<int> other = canCross ? StepsToNext(1 - lane, *across) : std::nullopt;
  // Frames left before the figure reaches the next column, where the heights are judged.
  const auto* motor = main_.gameManager->playerMotor.Get();
  const float perFrame = motor ? motor->speed * scene_.deltaTime() : 0.0f;
  const float distance = here->position().x + kSquareHalfWidth - at.x;
  const float framesLeft = perFrame > 0.0f ? distance / perFrame : 1e9f;
  const auto fits = [&](const std::optional<int>& steps) { return steps && FramesFor(*steps) <= framesLeft; };
  // Crossing costs only a tap: take it when the own lane is blocked, cannot be levelled in time,
  // or simply asks for more moves.
  const bool cross =
      other && (!own || (!fits(own) && fits(other)) || (fits(own) == fits(other) && std::abs(*other) < std::abs(*own)));
  if (cross) {
    pilot.Tap(frame, HandPosition());
    busyUntil_ = frame + 2;
    return;
  }
  if (!own || *own == 0) return;
  // A higher level lies towards the middle: up in the bottom lane, down in the top lane.
  const bool raise = (*own > 0) == (lane == 0);
  // The swipe lands in the next frame; from then on the moving square itself says when the bot
  // may look again (a move started before the last one ended would aim at a height off the levels).
  pilot.Swipe(frame, HandPosition(), {raise ? -kSwipe : kSwipe, 0.0f});
  busyUntil_ = frame + 2;
}

}  // namespace platform::simulated
