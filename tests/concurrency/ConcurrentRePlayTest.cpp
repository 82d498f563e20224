/*
 * Checks that headless sessions running at the same time in one process do not affect each other.
 * The golden replays are first played one after another to get a baseline of scores and traces.
 * Then eight threads share out 32 re-plays of the same recordings, and each result is compared
 * with the baseline of its own replay.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "platform/headless/HeadlessSession.hpp"
#include "platform/session/Replay.hpp"
#include "platform/session/ReplayFile.hpp"
#include "platform/session/RunSummary.hpp"

namespace {

using platform::session::Replay;

struct Played {
  std::vector<int> scores;
  std::string trace;
};

Played Play(const Replay& replay) {
  std::ostringstream trace;
  Played played;
  {
    // The session writes to `trace`, so it lives in an inner scope: it is destroyed before the
    // string is read, and anything it writes on its way out is included.
    auto session = platform::headless::HeadlessSession::Create(replay.options, &trace);
    // A session that cannot be created yields no scores, which the test's check of the baseline
    // turns into a failure.
    if (!session) return played;
    session->Run([&](const platform::session::RunSummary& run) { played.scores.push_back(run.score); }, &replay.input);
  }
  played.trace = trace.str();
  return played;
}

std::vector<Replay> GoldenReplays() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(FLIPSTEP_GOLDEN_REPLAYS)) {
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  }
  // Directory iteration has no set order; sorting gives each index the same replay on every run.
  std::sort(files.begin(), files.end());
  std::vector<Replay> replays;
  for (const auto& file : files) {
    auto read = platform::session::ReadReplayFile(file);
    if (auto* replay = std::get_if<Replay>(&read)) replays.push_back(std::move(*replay));
  }
  return replays;
}

// Scenes side by side in one process share nothing: each re-play, among seven others on threads of
// their own, scores and traces (its log lines too) byte for byte what it does alone.
TEST(ConcurrentRePlayTest, ThirtyTwoRePlaysOnEightThreadsTraceAsEachDoesAlone) {
  const std::vector<Replay> replays = GoldenReplays();
  // With at least as many replays as threads, the first eight indexes handed out are eight
  // different recordings.
  ASSERT_GE(replays.size(), 8u);
  std::vector<Played> alone;
  for (const Replay& replay : replays) alone.push_back(Play(replay));
  bool logged = false;
  for (const Played& played : alone) {
    ASSERT_FALSE(played.scores.empty());
    logged |= played.trace.find("\"log:") != std::string::npos;
  }
  EXPECT_TRUE(logged) << "no golden session says anything in its log, so the log's lines go untested";

  constexpr size_t kRePlays = 32;
  constexpr size_t kThreads = 8;
  // Sized before the threads start, so each one writes its own elements with no reallocation and
  // no lock.
  std::vector<Played> together(kRePlays);
  std::atomic<size_t> next = 0;
  std::vector<std::thread> threads;
  for (size_t t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      // The atomic counter hands out each index once, and a thread stops when it draws 32 or more.
      // With 8 replays, index 11 plays replay 3.
      for (size_t i = next++; i < kRePlays; i = next++) together[i] = Play(replays[i % replays.size()]);
    });
  }
  for (std::thread& thread : threads) thread.join();

  for (size_t i = 0; i < kRePlays; ++i) {
    const Played& expected = alone[i % replays.size()];
    EXPECT_EQ(together[i].scores, expected.scores) << "re-play " << i;
    // Compared inside EXPECT_TRUE, so a mismatch prints the re-play's number rather than two whole
    // traces.
    EXPECT_TRUE(together[i].trace == expected.trace) << "re-play " << i << " traced differently beside the others";
  }
}

}  // namespace
