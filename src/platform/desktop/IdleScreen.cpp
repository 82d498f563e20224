#include "platform/desktop/IdleScreen.hpp"

namespace desktop {
namespace {

// Display frames come a hair early or late; the idle rate counts whole frames.
constexpr double kSlackSeconds = 0.002;

}  // namespace

bool IdleScreen::Draws(Shown shown, double now, bool woken) {
  if (shown != shown_ || woken) busyUntil_ = now + kSettleSeconds;
  shown_ = shown;
  const bool draws = shown == Shown::Moving || now < busyUntil_ ||
                     (shown != Shown::Paused && now - lastDrawn_ >= 1.0 / kIdleFramesPerSecond - kSlackSeconds);
  if (draws) lastDrawn_ = now;
  return draws;
}

}  // namespace desktop
