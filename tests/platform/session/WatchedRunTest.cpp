/*
 * Replays a run recorded by the bot and checks that it ends with the recorded score, diamonds and
 * frame count, and that a recording with other rules is refused. WatchedRun::Start gives either a
 * run to step or the reason for refusing.
 */
#include "platform/session/WatchedRun.hpp"

#include <gtest/gtest.h>

#include "platform/headless/BotRuns.hpp"

namespace {

using platform::session::WatchedRun;

// The bot plays only on the first call; later calls share the stored result, which is why it is
// handed out as const.
const platform::headless::RecordedRun& ShortBotRun() {
  static const auto runs = [] {
    platform::session::SessionOptions options;
    options.seed = 9;
    options.maxFrames = 10'000;
    return platform::headless::RecordBotRuns(options, {.highScore = 80, .diamond = 5}, 300);
  }();
  return runs.at(0);
}

// A watched run starts from the saved state its run began with and stops at its game over.
TEST(WatchedRunTest, PlaysFromItsSavedStateToTheRecordedGameOverAndNoFurther) {
  const auto& recorded = ShortBotRun();
  auto started = WatchedRun::Start(recorded.recording);
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<WatchedRun>>(started)) << std::get<std::string>(started);
  WatchedRun& watched = *std::get<std::unique_ptr<WatchedRun>>(started);
  while (!watched.over()) watched.Step();
  ASSERT_TRUE(watched.run());
  EXPECT_EQ(watched.run()->score, recorded.summary.score);
  EXPECT_EQ(watched.run()->diamonds, recorded.summary.diamonds) << "counted on from the saved 5";
  EXPECT_EQ(watched.run()->frames, recorded.summary.frames);
  const uint64_t frames = watched.game().frames();
  // A step after the game over must do nothing, so the frame count stays put.
  watched.Step();
  EXPECT_EQ(watched.game().frames(), frames);
}

TEST(WatchedRunTest, ARunOfAnotherRulesVersionIsRefusedWithItsVersion) {
  // A copy, because the shared recording must stay unchanged for other tests.
  auto recording = ShortBotRun().recording;
  recording.rules = "0";
  auto started = WatchedRun::Start(recording);
  ASSERT_TRUE(std::holds_alternative<std::string>(started));
  EXPECT_TRUE(std::get<std::string>(started).starts_with("it was played under rules version 0"));
}

}  // namespace
