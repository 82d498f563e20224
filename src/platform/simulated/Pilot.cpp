#include "platform/simulated/Pilot.hpp"

#include "engine/ui/RectLayout.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/PlayerController.hpp"
#include "game/ui/UIFinish.hpp"
#include "game/ui/UIStart.hpp"
#include "platform/simulated/Bot.hpp"

namespace platform::simulated {

void Pilot::Schedule(uint64_t frame, session::PointerEvent::Kind kind, engine::Vector2 position) {
  planned_.emplace(frame, session::PointerEvent{frame, kind, 0, position});
}

void Pilot::Tap(uint64_t frame, engine::Vector2 position) {
  Schedule(frame, session::PointerEvent::Kind::Down, position);
  Schedule(frame + 1, session::PointerEvent::Kind::Up, position);
}

void Pilot::Swipe(uint64_t frame, engine::Vector2 from, engine::Vector2 delta) {
  // Down, then in the next frame straight past the swipe distance and up: a quick flick.
  Schedule(frame, session::PointerEvent::Kind::Down, from);
  Schedule(frame + 1, session::PointerEvent::Kind::Move, from + delta);
  Schedule(frame + 1, session::PointerEvent::Kind::Up, from + delta);
}

bool Pilot::Busy(uint64_t frame) const { return planned_.lower_bound(frame) != planned_.end(); }

void Pilot::Press(uint64_t frame, const engine::Component& control) {
  const auto rect = control.gameObject().GetComponent<engine::RectLayout>()->ScreenRect(scene_.screen());
  Tap(frame, {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f});
}

std::vector<session::PointerEvent> Pilot::EventsFor(uint64_t frame, int finishedRuns) {
  if (!Busy(frame)) {
    if (main_.restartButton->IsInteractable()) {
      if (finishedRuns < runsLeft_) Press(frame, *main_.restartButton);
    } else if (main_.acceptSecondChanceButton->IsInteractable()) {
      Press(frame, *main_.acceptSecondChanceButton);
    } else if (main_.tutorialStartButton->IsInteractable()) {
      Press(frame, *main_.tutorialStartButton);
    } else if (main_.playButton->IsInteractable() && main_.uiStart->startGame->activeSelf() &&
               !main_.uiStart->isGoAnimate && !main_.gameManager->isPlay && finishedRuns < runsLeft_) {
      Press(frame, *main_.playButton);
    } else if (bot_ && main_.uiStart->playerInputUI->activeInHierarchy() && !main_.playerController->isDead) {
      bot_->Play(frame, *this);
    }
  }
  std::vector<session::PointerEvent> due;
  const auto [begin, end] = planned_.equal_range(frame);
  for (auto it = begin; it != end; ++it) due.push_back(it->second);
  planned_.erase(begin, end);
  return due;
}

}  // namespace platform::simulated
