/*
 * Checks what keeps the score server's load and metrics bounded: a token bucket for each key, a
 * gate with fixed places for running and waiting re-plays, and route names that leave out ids.
 * Time is passed in to the limiter, so its test never sleeps.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/server/RateLimiter.hpp"
#include "platform/server/RePlayGate.hpp"
#include "platform/server/ScoreServer.hpp"

namespace {

TEST(LimitsTest, ABucketGivesItsBurstThenRefillsAtItsRate) {
  platform::server::RateLimiter limiter(2.0, 3.0);
  const auto start = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.Allow("a", start));
  EXPECT_FALSE(limiter.Allow("a", start));
  EXPECT_TRUE(limiter.Allow("b", start)) << "each key has its own bucket";
  // Half a second at 2 per second refills exactly one token, which this call spends, so the next
  // at the same moment is refused.
  EXPECT_TRUE(limiter.Allow("a", start + std::chrono::milliseconds(500)));
  EXPECT_FALSE(limiter.Allow("a", start + std::chrono::milliseconds(500)));
  EXPECT_TRUE(platform::server::RateLimiter(0.0, 0.0).Allow("a", start)) << "a rate of 0 is no limit";
}

TEST(LimitsTest, AFullReplayQueueTurnsTheNextAwayAtOnce) {
  platform::server::RePlayGate gate(1, 1);
  auto running = gate.Enter();
  ASSERT_TRUE(running);
  // The waiter must be queued before the main thread tries again; otherwise the main thread could
  // take the waiting place itself and block while still holding the only slot.
  std::thread waiter([&] { EXPECT_TRUE(gate.Enter()); });
  while (gate.waiting() == 0) std::this_thread::yield();
  EXPECT_FALSE(gate.Enter()) << "one running and one waiting is all it takes";
  { auto done = std::move(running); }
  // The join can return only because the moved slot was given up just above, which lets the waiter
  // in.
  waiter.join();
  EXPECT_EQ(gate.running(), 0);
}

TEST(LimitsTest, EachSlotLetsARePlayRunBesideTheOthers) {
  platform::server::RePlayGate gate(3, 0);
  auto first = gate.Enter();
  auto second = gate.Enter();
  auto third = gate.Enter();
  EXPECT_TRUE(first && second && third);
  EXPECT_EQ(gate.running(), 3);
  EXPECT_FALSE(gate.Enter()) << "every slot busy and no room to wait";
  { auto done = std::move(second); }
  EXPECT_TRUE(gate.Enter()) << "a freed slot takes the next at once";
}

TEST(LimitsTest, MetricsFoldIdsAndUnknownPathsIntoFewRoutes) {
  using platform::server::RouteOf;
  EXPECT_EQ(RouteOf("POST", "/v1/runs"), "POST /v1/runs");
  EXPECT_EQ(RouteOf("GET", "/v1/boards/weekly"), "GET /v1/boards/:board");
  EXPECT_EQ(RouteOf("GET", "/v1/boards/leaderboard/around/17"), "GET /v1/boards/:board/around/:player");
  EXPECT_EQ(RouteOf("GET", "/v1/boards/x/players/9"), "GET /v1/boards/:board/players/:player");
  EXPECT_EQ(RouteOf("GET", "/wp-admin/12345"), "GET other");
}

}  // namespace
