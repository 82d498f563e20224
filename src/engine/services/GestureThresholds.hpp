#pragma once

namespace engine {

// Where a touch stops being a tap and becomes a swipe, in density-independent units (dp, 1/160
// inch, about 0.16 mm) so a gesture feels the same on every screen.
struct GestureThresholds {
  // A fingertip's contact point wobbles a few dp during a press; 8 dp is the usual mobile touch
  // slop, and movement below it is still a tap.
  float touchSlopDp = 8.0f;
  // About 6 mm. A thumb flick from a resting grip covers 1 to 2 cm without effort, so this is
  // reached early in the motion and the swipe is felt at once, yet it is five times the slop, so
  // a wobbly tap never turns into a swipe.
  float swipeDistanceDp = 40.0f;
  // A deliberate tap lasts 100 to 200 ms; this leaves room for a slow one while staying short of
  // the 0.4 to 0.5 s after which a press reads as a hold.
  float tapMaxSeconds = 0.35f;
  // From one tap's release to the next press: the usual double-tap timeout.
  float multiTapSeconds = 0.3f;
  // Repeated taps of one thumb land within a few mm of each other; three times the slop allows
  // for that without joining taps on different parts of the screen.
  float multiTapSlopDp = 24.0f;
};

}  // namespace engine
