#pragma once

#include <optional>

namespace desktop {

// Turns the real time between display frames into whole fixed steps of game time, whatever the
// display's rate. At most kMaxStepsPerFrame steps are owed at once: after a stall the game slows
// down for a moment instead of running ever more steps to catch up.
class FixedStepLoop {
 public:
  static constexpr double kStep = 1.0 / 60.0;
  static constexpr int kMaxStepsPerFrame = 5;

  // The steps to run for the display frame that begins `now` seconds into the program.
  int StepsAt(double now);
  // Time up to `now` is not owed: the game stood still (paused, or counting back in).
  void Hold(double now);

 private:
  std::optional<double> last_;
  double owed_ = 0.0;
};

}  // namespace desktop
