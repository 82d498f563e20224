/*
 * Moves between running, paused and counting down on times the caller passes in, so Resume and
 * Update must share one clock.
 */
#include "platform/desktop/PauseControl.hpp"

#include <cmath>

namespace desktop {

void PauseControl::Pause() {
  state_ = State::Paused;
  countdown_ = 0;
}

void PauseControl::Resume(double now) {
  if (state_ != State::Paused) return;
  state_ = State::CountingDown;
  resumeAt_ = now + kCountdownSeconds;
  countdown_ = static_cast<int>(kCountdownSeconds);
}

void PauseControl::Update(double now) {
  if (state_ != State::CountingDown) return;
  if (now >= resumeAt_) {
    state_ = State::Running;
    countdown_ = 0;
    return;
  }
  // Rounded up: 2.4 seconds left shows 3.
  countdown_ = static_cast<int>(std::ceil(resumeAt_ - now));
}

}  // namespace desktop
