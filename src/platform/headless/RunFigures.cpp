/*
 * Measures gestures and reaction waits while a run is in play. The caller passes each input before
 * stepping its frame and calls AfterFrame once the step is done; the two share the frame at which
 * the newest column appeared. Figures may then be read at the end.
 */
#include "platform/headless/RunFigures.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/PlayerController.hpp"
#include "game/track/TrackGeometry.hpp"
#include "platform/session/SessionOptions.hpp"

namespace platform::headless {
namespace {

int Milliseconds(uint64_t frames) {
  return static_cast<int>(std::lround(static_cast<double>(frames) * session::SessionOptions::kFrameTime * 1000.0));
}

bool IsGesture(const session::InputEvent& input) {
  if (const auto* pointer = std::get_if<session::PointerEvent>(&input)) {
    // Only the press counts, so a swipe's later pointer events do not add gestures.
    return pointer->kind == session::PointerEvent::Kind::Down;
  }
  const auto kind = std::get<session::CommandEvent>(input).kind;
  using Kind = session::CommandEvent::Kind;
  return kind == Kind::MoveUp || kind == Kind::MoveDown || kind == Kind::ChangeRole;
}

}  // namespace

bool RunFiguresRecorder::InPlay() const {
  const content::MainScene& main = game_.main();
  return main.gameManager->isPlay && !main.playerController->isDead;
}

void RunFiguresRecorder::Input(const session::InputEvent& input) {
  if (!InPlay() || !IsGesture(input)) return;
  ++gestures_;
  if (!cameIntoView_) return;
  // The coming frame is the one that dispatches this input: a column seen after frame 100 and
  // answered in frame 118 gives 118 - 100 = 18. Clearing the mark keeps further gestures from
  // answering the same column.
  waits_.push_back(game_.frames() + 1 - *cameIntoView_);
  cameIntoView_.reset();
}

void RunFiguresRecorder::AfterFrame() {
  const engine::Camera* camera = game_.scene().mainCamera();
  if (!camera || !InPlay()) return;
  const float edge = camera->transform().position().x + camera->HalfWidthOn(game_.scene().screen());
  namespace geometry = game::track_geometry;
  const auto column = static_cast<int64_t>(std::floor((edge - geometry::kFirstColumnX) / geometry::kColumnSpacing));
  // The first column measured is only a baseline and starts no wait. A newer column replaces an
  // unanswered one, whose wait is dropped.
  if (furthestColumn_ && column > *furthestColumn_) cameIntoView_ = game_.frames();
  if (!furthestColumn_ || column > *furthestColumn_) furthestColumn_ = column;
}

RunFigures RunFiguresRecorder::Figures() const {
  RunFigures figures{.gestures = gestures_, .reactions = static_cast<int>(waits_.size())};
  if (waits_.empty()) return figures;
  std::vector<uint64_t> sorted = waits_;
  std::sort(sorted.begin(), sorted.end());
  figures.reactionMinMs = Milliseconds(sorted.front());
  // An even count takes the upper middle: for waits of 10, 20, 30 and 40 frames, index 2 gives 30.
  figures.reactionMedianMs = Milliseconds(sorted[sorted.size() / 2]);
  return figures;
}

}  // namespace platform::headless
