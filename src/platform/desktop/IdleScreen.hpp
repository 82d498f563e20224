#pragma once

#include <limits>

namespace desktop {

// Whether a display frame draws. The title, the pause card and the game-over card change little
// once they have come in: a phone left on one should not fill its screen sixty times a second.
// The game steps as ever; only the drawing waits, for something new (a press, a key, another
// screen) or, on the title and the game-over card, for the low rate at which their slow effects
// (twinkling stars, the waiting figure) still move. The paused game stands still, so its card
// draws only when something new comes.
class IdleScreen {
 public:
  enum class Shown {
    Moving,  // a run, a countdown, an advertisement, a watched run: every frame draws
    Title,
    GameOver,
    Paused,
  };
  // Frames draw at the full rate for this long after a screen comes up or the player does
  // something, so entrances, presses and panels play smoothly.
  static constexpr double kSettleSeconds = 1.5;
  static constexpr double kIdleFramesPerSecond = 10.0;

  // Whether the display frame beginning `now` seconds into the program draws, with `shown` on
  // screen; `woken` when the player did something since the last frame.
  bool Draws(Shown shown, double now, bool woken);

 private:
  Shown shown_ = Shown::Moving;
  double busyUntil_ = 0.0;
  double lastDrawn_ = -std::numeric_limits<double>::infinity();
};

}  // namespace desktop
