/*
 * Turns what the scene shows into a queue of pointer events, and hands them out frame by frame.
 * EventsFor makes a new decision only when nothing is planned for this frame or later: it presses
 * a button, lifts the resting finger or lets the bot play. The bot calls back into Rest, Lift,
 * Flick and Withdraw, which plan events for the same frame, so the decision has to come before the
 * due events are taken out.
 */
#include "platform/simulated/Pilot.hpp"

#include <algorithm>

#include "engine/ui/RectLayout.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/PlayerController.hpp"
#include "game/ui/UIFinish.hpp"
#include "game/ui/UIStart.hpp"
#include "platform/simulated/Bot.hpp"

namespace platform::simulated {
namespace {

constexpr float kFlickDp = 120.0f;  // well past the swipe distance
constexpr float kSlideDp = 20.0f;   // past a tap's slop, well short of a swipe

}  // namespace

void Pilot::Schedule(uint64_t frame, session::PointerEvent::Kind kind, engine::Vector2 position) {
  // Searching past events of an equal frame keeps call order, which Flick and Withdraw need: their
  // Move must come before their Up.
  const auto after = std::upper_bound(planned_.begin(), planned_.end(), frame,
                                      [](uint64_t f, const session::PointerEvent& event) { return f < event.frame; });
  planned_.insert(after, session::PointerEvent{frame, kind, 0, position});
}

void Pilot::Tap(uint64_t frame, engine::Vector2 position) {
  Schedule(frame, session::PointerEvent::Kind::Down, position);
  Schedule(frame + 1, session::PointerEvent::Kind::Up, position);
}

// The queue is sorted by frame, so its last event tells. After a Tap at frame 10 the hand is busy
// through frame 11, and free at 12.
bool Pilot::Busy(uint64_t frame) const { return !planned_.empty() && planned_.back().frame >= frame; }

// On a screen 1920 pixels high 120 dp make 300 pixels, at 960 high 150.
float Pilot::Pixels(float dp) const { return dp * 2.5f * static_cast<float>(scene_.screen().height) / 1920.0f; }

void Pilot::Rest(uint64_t frame, engine::Vector2 position) {
  Schedule(frame, session::PointerEvent::Kind::Down, position);
  restingSince_ = frame;
  restingAt_ = position;
}

void Pilot::Lift(uint64_t frame) {
  Schedule(frame, session::PointerEvent::Kind::Up, restingAt_);
  restingSince_.reset();
}

void Pilot::Flick(uint64_t frame, float dx) {
  // Only the sign of dx counts; zero goes right.
  const engine::Vector2 to = restingAt_ + engine::Vector2{dx < 0.0f ? -Pixels(kFlickDp) : Pixels(kFlickDp), 0.0f};
  Schedule(frame, session::PointerEvent::Kind::Move, to);
  Schedule(frame, session::PointerEvent::Kind::Up, to);
  restingSince_.reset();
}

void Pilot::Withdraw(uint64_t frame) {
  const engine::Vector2 to = restingAt_ + engine::Vector2{0.0f, Pixels(kSlideDp)};
  Schedule(frame, session::PointerEvent::Kind::Move, to);
  Schedule(frame, session::PointerEvent::Kind::Up, to);
  restingSince_.reset();
}

void Pilot::Press(uint64_t frame, const engine::Component& control) {
  const auto rect = control.gameObject().GetComponent<engine::RectLayout>()->ScreenRect(scene_.screen());
  Tap(frame, {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f});
}

bool Pilot::BotMayPlay() const {
  return bot_ && main_.uiStart->playerInputUI->activeInHierarchy() && !main_.playerController->isDead &&
         (!stopAt_ || main_.gameManager->score < *stopAt_);
}

const std::vector<session::PointerEvent>& Pilot::EventsFor(uint64_t frame, int finishedRuns) {
  if (!Busy(frame)) {
    const bool botMayPlay = BotMayPlay();
    // This comes before the buttons, so a resting finger is up before a press puts it down again.
    if (restingSince_ && !botMayPlay) {
      Withdraw(frame);
    } else if (main_.restartButton->IsInteractable()) {
      // With no runs left this branch is still taken, and nothing is pressed.
      if (finishedRuns < runsLeft_) Press(frame, *main_.restartButton);
    } else if (main_.acceptSecondChanceButton->IsInteractable()) {
      Press(frame, *main_.acceptSecondChanceButton);
    } else if (main_.tutorialStartButton->IsInteractable()) {
      Press(frame, *main_.tutorialStartButton);
    } else if (main_.playButton->IsInteractable() && main_.uiStart->startGame->activeSelf() &&
               !main_.uiStart->isGoAnimate && !main_.gameManager->isPlay && finishedRuns < runsLeft_) {
      Press(frame, *main_.playButton);
    } else if (botMayPlay) {
      bot_->Play(frame, *this);
    }
  }
  due_.clear();
  // Only this frame's events leave the queue; the Up of a Tap stays for the next call.
  const auto begin = std::lower_bound(planned_.begin(), planned_.end(), frame,
                                      [](const session::PointerEvent& event, uint64_t f) { return event.frame < f; });
  const auto end = std::upper_bound(begin, planned_.end(), frame,
                                    [](uint64_t f, const session::PointerEvent& event) { return f < event.frame; });
  due_.assign(begin, end);
  planned_.erase(begin, end);
  return due_;
}

}  // namespace platform::simulated
