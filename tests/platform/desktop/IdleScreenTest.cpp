/*
 * Feeds IdleScreen a made-up 60 Hz clock and counts the frames it agrees to draw. Each test keeps
 * one IdleScreen through successive stretches, with times that only go forward, so what an earlier
 * stretch left behind decides the later counts.
 */
#include "platform/desktop/IdleScreen.hpp"

#include <gtest/gtest.h>

namespace {

using desktop::IdleScreen;
using Shown = IdleScreen::Shown;

constexpr double kFrame = 1.0 / 60.0;

// The frames drawn of those a 60 Hz display shows from `from` for `seconds`, with `shown` up.
int DrawnOver(IdleScreen& idle, Shown shown, double from, double seconds) {
  int drawn = 0;
  // Adding 0.5 rounds to the nearest whole frame, so 1.5 s gives 90 even if the product lands a
  // hair below.
  for (int frame = 0; frame < static_cast<int>(seconds * 60.0 + 0.5); ++frame) {
    drawn += idle.Draws(shown, from + frame * kFrame, false);
  }
  return drawn;
}

TEST(IdleScreen, ARunDrawsEveryFrameAndAStillScreenSlowsOnceItHasComeIn) {
  const struct {
    const char* name;
    Shown shown;
    int settling;  // drawn in its first 1.5 s
    int after;     // drawn in the 3 s after that
  } cases[] = {
      {"a run", Shown::Moving, 90, 180},
      {"the title", Shown::Title, 90, 30},
      {"the game-over card", Shown::GameOver, 90, 30},
      {"the pause card", Shown::Paused, 90, 0},
  };
  for (const auto& each : cases) {
    IdleScreen idle;
    EXPECT_EQ(DrawnOver(idle, each.shown, 10.0, 1.5), each.settling) << each.name;
    EXPECT_NEAR(DrawnOver(idle, each.shown, 11.5, 3.0), each.after, 1) << each.name;
  }
}

TEST(IdleScreen, APressOrAnotherScreenDrawsAtOnceAndAtTheFullRateForAWhile) {
  IdleScreen idle;
  DrawnOver(idle, Shown::Paused, 0.0, 3.0);
  EXPECT_FALSE(idle.Draws(Shown::Paused, 3.0, false));
  EXPECT_TRUE(idle.Draws(Shown::Paused, 3.0 + kFrame, true)) << "a press on the card";
  EXPECT_EQ(DrawnOver(idle, Shown::Paused, 3.0 + 2 * kFrame, 1.0), 60);
  // Two more seconds let the card go still again, so the next draw is owed to the change of
  // screen.
  DrawnOver(idle, Shown::Paused, 4.0 + 2 * kFrame, 2.0);
  EXPECT_TRUE(idle.Draws(Shown::Title, 6.1, false)) << "home to the title";
  EXPECT_EQ(DrawnOver(idle, Shown::Title, 6.1 + kFrame, 1.0), 60);
}

}  // namespace
