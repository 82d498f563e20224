/*
 * Records bot runs and plays them again from their recordings alone, comparing the outcome with
 * what the bot reached. A re-play ends in one of three ways checked here: Played with a summary,
 * Refused with a reason when the recording or its cost is at fault, or Failed when the machine
 * cannot do the work. The tests alter copies of good recordings, so that one thing at a time is
 * wrong.
 */
#include "platform/headless/RunRePlay.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/headless/BotRuns.hpp"

namespace {

using platform::headless::RePlayOutcome;
using platform::headless::RePlayRun;
using platform::session::SavedState;

// Room for the unoptimised and sanitized builds, which re-play several times slower than a release.
const platform::headless::RePlayLimits kRoomy{.cpuSeconds = 300};

platform::session::SessionOptions BotSession(uint64_t seed, int runs) {
  platform::session::SessionOptions options;
  options.seed = seed;
  options.runs = runs;
  options.maxFrames = 20'000;
  return options;
}

void ExpectSameRun(const platform::session::RunSummary& played, const platform::session::RunSummary& recorded) {
  EXPECT_EQ(played.score, recorded.score);
  EXPECT_EQ(played.diamonds, recorded.diamonds);
  EXPECT_EQ(played.frames, recorded.frames);
  EXPECT_EQ(played.death, recorded.death);
}

// Each ranked run is a session of its own: the second run's recording holds nothing of the first.
TEST(RunRePlayTest, EachRunOfASittingPlaysAsItWasRecorded) {
  const auto runs = platform::headless::RecordBotRuns(BotSession(3, 2));
  ASSERT_EQ(runs.size(), 2u);
  for (const auto& recorded : runs) {
    const RePlayOutcome outcome = RePlayRun(recorded.recording, kRoomy);
    ASSERT_EQ(outcome.kind, RePlayOutcome::Kind::Played) << outcome.reason;
    ExpectSameRun(*outcome.run, recorded.summary);
    // The game unlocks one achievement per band of 15 points.
    const char* bands[] = {"one", "two", "three", "four", "five", "six", "seven"};
    // A score of 32 gives 32 / 15 = 2, the third band; from 90 on the index stays at 6, the last
    // name.
    EXPECT_EQ(outcome.achievement, bands[std::min(recorded.summary.score / 15, 6)]);
  }
  for (const auto& recorded : runs) {
    // The sitting was asked for two runs, but each recording must stand for one alone.
    EXPECT_EQ(recorded.recording.replay.options.runs, 1);
    EXPECT_EQ(RePlayRun(recorded.recording, kRoomy).frames, recorded.recording.replay.frames)
        << "the recording ends at its run's game-over panel";
  }
}

TEST(RunRePlayTest, ARunStartsFromTheSavedStateItWasRecordedWith) {
  const SavedState start{
      .highScore = 500, .diamond = 40, .buySave = R"({"charactersBuyed":[0,2],"characterSelected":2})"};
  const auto runs = platform::headless::RecordBotRuns(BotSession(8, 1), start);
  ASSERT_EQ(runs.size(), 1u);
  const RePlayOutcome fromSaved = RePlayRun(runs[0].recording, kRoomy);
  ASSERT_EQ(fromSaved.kind, RePlayOutcome::Kind::Played) << fromSaved.reason;
  ExpectSameRun(*fromSaved.run, runs[0].summary);
  // The summary's diamonds are the total owned: the 40 saved plus those picked up in the run.
  EXPECT_EQ(fromSaved.run->diamonds, 40 + fromSaved.run->diamondsPlus);

  auto fromFresh = runs[0].recording;
  fromFresh.savedState = {};
  // The same input from an empty saved state leaves only the diamonds picked up, which shows that
  // the 40 came from the recording's state and not from its input.
  EXPECT_EQ(RePlayRun(fromFresh, kRoomy).run->diamonds, fromSaved.run->diamondsPlus);
}

TEST(RunRePlayTest, ARunTheRecordingDoesNotFinishOrThatCostsTooMuchIsRefused) {
  const auto runs = platform::headless::RecordBotRuns(BotSession(4, 1));
  ASSERT_EQ(runs.size(), 1u);
  auto cut = runs[0].recording;
  cut.replay.frames -= 30;
  // Input after the new last frame is dropped too, so the missing end is the only thing wrong with
  // the recording.
  std::erase_if(cut.replay.input, [&](const auto& input) { return FrameOf(input) > cut.replay.frames; });
  const RePlayOutcome short_ = RePlayRun(cut, kRoomy);
  EXPECT_EQ(short_.kind, RePlayOutcome::Kind::Refused);
  EXPECT_EQ(short_.reason, "the recording ends before its run is over");
  EXPECT_EQ(short_.frames, cut.replay.frames);

  const RePlayOutcome overBudget = RePlayRun(runs[0].recording, {.cpuSeconds = 0.0});
  EXPECT_EQ(overBudget.kind, RePlayOutcome::Kind::Refused);
  EXPECT_NE(overBudget.reason.find("budget"), std::string::npos);
  // Even with no budget at all the re-play stops at frame 256 and not at the first, so the cost is
  // not acted on at once.
  EXPECT_EQ(overBudget.frames, 256u);
}

TEST(RunRePlayTest, AMachineWithNoScratchFolderFailsRatherThanRefuses) {
  const RePlayOutcome outcome =
      RePlayRun(platform::session::RunRecording{}, {.scratch = "/nonexistent/flipstep-scratch"});
  // Failed keeps a fault of the machine apart from a verdict on the player's run, which was never
  // reached.
  EXPECT_EQ(outcome.kind, RePlayOutcome::Kind::Failed);
}

}  // namespace
