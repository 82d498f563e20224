#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "OnlineFixture.hpp"

namespace online_test {
namespace {

// PostgreSQL goes away while runs are being sent: the server says 503, keeps every run it said it
// kept, and is back to keeping runs by itself once PostgreSQL is.
TEST_F(OnlineTest, ADatabaseThatGoesAwayLosesNoKeptRunAndIsRejoined) {
  StartServer();
  std::vector<Player> players;
  for (size_t i = 0; i < 6; ++i) players.push_back(Register(port(), "P" + std::to_string(i)));
  // Tickets first: they are taken while the database is there, as a client keeps a few at hand.
  std::vector<std::string> tickets;
  for (size_t i = 0; i < 6; ++i)
    tickets.push_back(TicketFor(port(), players[i], BotRun(i).recording.replay.options.seed));

  std::mutex mutex;
  std::vector<size_t> kept;
  std::atomic<int> unavailable = 0;
  std::vector<std::thread> senders;
  for (size_t i = 0; i < 6; ++i) {
    senders.emplace_back([&, i] {
      // Each player sends its run until it is kept, as the game's outbox does.
      for (int attempt = 0; attempt < 200; ++attempt) {
        const Reply reply = Call(port(), "POST", "/v1/runs", SubmitBody(BotRun(i), BotRun(i).summary.score, tickets[i]),
                                 players[i].token);
        if (reply.status == 201 || reply.status == 200) {
          std::lock_guard lock(mutex);
          kept.push_back(i);
          return;
        }
        EXPECT_EQ(reply.status, 503) << reply.body.dump();
        EXPECT_FALSE(reply.retryAfter.empty());
        ++unavailable;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    });
    if (i == 1) database.Stop();
  }
  std::this_thread::sleep_for(std::chrono::seconds(2));
  EXPECT_EQ(Call(port(), "GET", "/readyz").status, 503);
  EXPECT_EQ(Call(port(), "GET", "/healthz").status, 200) << "alive all the same";
  database.Start();
  for (std::thread& sender : senders) sender.join();

  EXPECT_GT(unavailable, 0) << "some runs met the database away";
  ASSERT_EQ(kept.size(), 6u);
  EXPECT_EQ(PlayersOn(), 6);
  for (size_t i = 0; i < 6; ++i) {
    const Reply own = Call(port(), "GET", "/v1/boards/leaderboard/players/" + std::to_string(players[i].id));
    EXPECT_EQ(own.body["score"], BotRun(i).summary.score) << "player " << i;
  }
}

// Two instances behind nginx; one is killed under load and the other answers for both.
TEST_F(OnlineTest, OneOfTwoInstancesKilledUnderLoadLeavesTheOtherAnswering) {
  StartServer();
  Server second(folder.path(), database.url());
  Nginx proxy(folder.path(), {port(), second.port()});
  const Player ann = Register(proxy.port(), "Ann");
  ASSERT_EQ(Submit(proxy.port(), ann, BotRun(0), BotRun(0).summary.score).status, 201);

  std::atomic<bool> killed = false;
  std::atomic<int> readsAfter = 0;
  std::atomic<int> failures = 0;
  std::atomic<int> cutOff = 0;
  std::vector<std::thread> load;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  for (int t = 0; t < 4; ++t) {
    load.emplace_back([&] {
      while (std::chrono::steady_clock::now() < until) {
        const bool after = killed;
        const Reply reply = Call(proxy.port(), "GET", "/v1/boards/leaderboard?limit=10");
        // A read the instance was halfway through answering when it died cannot be sent again
        // (nginx has passed its first bytes on); every read begun after the kill must succeed.
        if (reply.status != 200) ++(after ? failures : cutOff);
        if (after && reply.status == 200) ++readsAfter;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));  // under the proxy's per-address limit
      }
    });
  }
  std::this_thread::sleep_for(std::chrono::seconds(1));
  server->Stop(SIGKILL);
  killed = true;
  for (std::thread& thread : load) thread.join();
  EXPECT_EQ(failures, 0) << "nginx sends every read the dead instance would have had to the other";
  EXPECT_LE(cutOff, 4) << "at most the reads under way as it died";
  EXPECT_GT(readsAfter, 50);
  // Writes go on through the survivor too.
  const Player bob = Register(proxy.port(), "Bob");
  EXPECT_EQ(Submit(proxy.port(), bob, BotRun(3), BotRun(3).summary.score).status, 201);
}

}  // namespace
}  // namespace online_test
