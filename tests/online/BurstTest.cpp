#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "OnlineFixture.hpp"
#include "RawHttp.hpp"

namespace online_test {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

struct Probe {
  Clock::time_point sent;
  milliseconds took;
  int status;
};

// wrk floods two instances through nginx from one address for 3 s with 128 connections, as a
// misbehaving client would; a player on another address asks for the board every 50 ms meanwhile
// and for two seconds after. The player is answered throughout, and promptly once the flood ends.
TEST_F(OnlineTest, ABurstThroughNginxLeavesAnotherAddressAnswered) {
  // Each instance with as many workers as a two-core machine gives it.
  StartServer({"--workers", "16"});
  Server second(folder.path(), database.url(), {"--workers", "16"});
  Nginx proxy(folder.path(), {port(), second.port()});
  const std::string board = "/v1/boards/leaderboard?limit=10";

  std::atomic<bool> probing = true;
  std::vector<Probe> probes;
  std::thread player([&] {
    while (probing) {
      const auto sent = Clock::now();
      const int status = GetFrom("127.0.0.2", proxy.port(), board, milliseconds(5000));
      probes.push_back({sent, std::chrono::duration_cast<milliseconds>(Clock::now() - sent), status});
      std::this_thread::sleep_for(milliseconds(50));
    }
  });
  const std::string flood = "wrk -t2 -c128 -d3s http://127.0.0.1:" + std::to_string(proxy.port()) + board;
  const std::string said = online_test::Run(flood + " 2>&1");
  const auto floodEnded = Clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(2));
  probing = false;
  player.join();

  ASSERT_NE(said.find("requests in"), std::string::npos) << "wrk did not run: " << said;
  int during = 0;
  for (const Probe& probe : probes) {
    const bool after = probe.sent >= floodEnded;
    during += after ? 0 : 1;
    EXPECT_EQ(probe.status, 200) << (after ? "after" : "during") << " the flood, " << probe.took.count() << " ms";
    if (after) {
      EXPECT_LT(probe.took, milliseconds(1000)) << "the flood has ended";
    }
  }
  EXPECT_GT(during, 10) << "the player asked while the flood went on";
}

}  // namespace
}  // namespace online_test
