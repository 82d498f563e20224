/*
 * Runs the game's online client against a real server and database on loopback, from a submitted
 * run to its place on the board. Submit hands a run over and WaitUntilDelivered waits for it to
 * arrive, so the boards are read only after that.
 */
#include <gtest/gtest.h>

#include "OnlineFixture.hpp"
#include "platform/online/OnlineClient.hpp"
#include "platform/session/Outbox.hpp"

namespace online_test {
namespace {

using platform::online::OnlineClient;
using platform::online::OnlineSettings;

OnlineSettings Settings(int port, const std::filesystem::path& data) {
  return {.server = "http://127.0.0.1:" + std::to_string(port),
          .dataFolder = data,
          .name = "Desk",
          .retry = std::chrono::milliseconds(200)};
}

TEST_F(OnlineTest, TheGamesRunReachesTheGlobalBoard) {
  StartServer();
  const auto data = folder.path() / "player";
  std::filesystem::create_directories(data);
  OnlineClient client(Settings(port(), data));
  const auto& run = BotRun(0);
  client.Submit(run.recording, run.summary.score);
  ASSERT_TRUE(client.WaitUntilDelivered(std::chrono::seconds(60)));
  const auto boards = client.Boards();
  EXPECT_TRUE(boards.online);
  // The database belongs to this test alone, so the single row and rank 1 can only come from this
  // run.
  ASSERT_EQ(boards.top.size(), 1u);
  EXPECT_EQ(boards.top[0].name, "Desk");
  EXPECT_EQ(boards.top[0].score, run.summary.score);
  EXPECT_TRUE(boards.top[0].mine);
  EXPECT_EQ(boards.rank, 1);
  ASSERT_EQ(boards.weekly.size(), 1u);
}

// Offline the run waits in the outbox, across a restart of the game, and arrives once the server is back.
TEST_F(OnlineTest, ARunSentWhileTheServerIsDownArrivesOnALaterLaunch) {
  StartServer();
  const int serverPort = port();
  const auto data = folder.path() / "player";
  std::filesystem::create_directories(data);
  const auto& run = BotRun(1);
  // Stopped before the client exists, so the first launch never reaches it.
  server->Stop();
  {
    OnlineClient client(Settings(serverPort, data));
    client.Submit(run.recording, run.summary.score);
    // Long enough for more than one attempt at the 200 ms retry delay.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_FALSE(client.Boards().online);
  }
  EXPECT_EQ(platform::session::Outbox(data).Waiting().size(), 1u) << "kept on disk for the next launch";

  // The same port, because the client's address names it, and the same database. The old process
  // has already ended, so the port is free when the new one starts.
  server = std::make_unique<Server>(folder.path(), database.url(), std::vector<std::string>{}, serverPort);
  // This client submits nothing itself, so what it delivers must come from the outbox on disk.
  OnlineClient later(Settings(serverPort, data));
  ASSERT_TRUE(later.WaitUntilDelivered(std::chrono::seconds(60)));
  EXPECT_TRUE(platform::session::Outbox(data).Waiting().empty());
  ASSERT_EQ(later.Boards().top.size(), 1u);
  EXPECT_EQ(later.Boards().top[0].score, run.summary.score);
}

}  // namespace
}  // namespace online_test
