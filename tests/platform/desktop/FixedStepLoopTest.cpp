#include <gtest/gtest.h>

#include <vector>

#include "platform/desktop/FixedStepLoop.hpp"

namespace {

constexpr double kStep = desktop::FixedStepLoop::kStep;

// Steps for display frames that begin at the given times.
std::vector<int> StepsFor(const std::vector<double>& times) {
  desktop::FixedStepLoop loop;
  std::vector<int> steps;
  for (double time : times) steps.push_back(loop.StepsAt(time));
  return steps;
}

TEST(FixedStepLoopTest, RealTimeBecomesWholeStepsWhateverTheDisplayRate) {
  struct Case {
    const char* display;
    std::vector<double> times;
    std::vector<int> steps;
  };
  const Case cases[] = {
      {"60 Hz", {0.0, kStep, 2 * kStep, 3 * kStep}, {0, 1, 1, 1}},
      // A clock a hair early still pays for the step, instead of alternating none and two.
      {"60 Hz, early", {0.0, kStep - 0.0002, 2 * kStep - 0.0004, 3 * kStep}, {0, 1, 1, 1}},
      {"120 Hz", {0.0, kStep / 2, kStep, 1.5 * kStep, 2 * kStep}, {0, 0, 1, 0, 1}},
      {"30 Hz", {0.0, 2 * kStep, 4 * kStep}, {0, 2, 2}},
      // After a stall, five steps and the rest forgotten: the game slows rather than spiralling.
      {"stall", {0.0, 1.0, 1.0 + kStep}, {0, 5, 1}},
      {"clock going back", {1.0, 0.5, 0.5 + kStep}, {0, 0, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(StepsFor(c.times), c.steps) << c.display;
}

TEST(FixedStepLoopTest, HeldTimeIsNotOwed) {
  desktop::FixedStepLoop loop;
  EXPECT_EQ(loop.StepsAt(0.0), 0);
  EXPECT_EQ(loop.StepsAt(0.5 * kStep), 0);
  loop.Hold(10.0);
  EXPECT_EQ(loop.StepsAt(10.0 + 0.6 * kStep), 0);  // the half step before the hold is gone too
  EXPECT_EQ(loop.StepsAt(10.0 + kStep), 1);
}

}  // namespace
