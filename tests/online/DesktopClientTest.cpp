#include <gtest/gtest.h>

#include "ClientSettings.hpp"
#include "OnlineFixture.hpp"
#include "platform/online/OnlineClient.hpp"
#include "platform/session/Outbox.hpp"

namespace online_test {
namespace {

using platform::online::OnlineClient;
using platform::online::OnlineSettings;

OnlineSettings Settings(int port, const std::filesystem::path& data) { return ClientSettings(port, data, "Desk"); }

// The client keeps tickets at hand; a run is recorded on one (here: the ticket is fitted to a run
// the bot played before), and sent with it.
platform::session::RunRecording OnTicket(OnlineTest& test, OnlineClient& client,
                                         const platform::headless::RecordedRun& run) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (client.Boards().tickets < platform::session::TicketPool::kWanted && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const auto ticket = client.TakeTicket();
  EXPECT_TRUE(ticket) << "a ticket at hand";
  auto recording = run.recording;
  recording.ticket = ticket ? ticket->id : "";
  if (ticket) test.FitTicket(ticket->id, recording.replay.options.seed);
  return recording;
}

TEST_F(OnlineTest, TheGamesRunReachesTheGlobalBoard) {
  StartServer();
  const auto data = folder.path() / "player";
  std::filesystem::create_directories(data);
  OnlineClient client(Settings(port(), data));
  const auto& run = BotRun(0);
  client.Submit(OnTicket(*this, client, run), run.summary.score);
  ASSERT_TRUE(client.WaitUntilDelivered(std::chrono::seconds(60)));
  const auto boards = client.Boards();
  EXPECT_TRUE(boards.online);
  ASSERT_EQ(boards.top.size(), 1u);
  EXPECT_EQ(boards.top[0].name, "Desk");
  EXPECT_EQ(boards.top[0].score, run.summary.score);
  EXPECT_TRUE(boards.top[0].mine);
  EXPECT_EQ(boards.rank, 1);
  ASSERT_EQ(boards.weekly.size(), 1u);
}

// A run played offline on a ticket kept from an earlier launch waits in the outbox, across a
// restart of the game, and is ranked once the server is back.
TEST_F(OnlineTest, ARunPlayedOfflineOnAKeptTicketIsRankedOnALaterLaunch) {
  StartServer();
  const int serverPort = port();
  const auto data = folder.path() / "player";
  std::filesystem::create_directories(data);
  const auto& run = BotRun(1);
  {
    OnlineClient online(Settings(serverPort, data));
    ASSERT_TRUE(online.WaitUntilDelivered(std::chrono::seconds(30)));
  }
  server->Stop();
  {
    OnlineClient client(Settings(serverPort, data));
    const auto ticket = client.TakeTicket();
    ASSERT_TRUE(ticket) << "kept on disk from the launch before";
    auto recording = run.recording;
    recording.ticket = ticket->id;
    FitTicket(ticket->id, recording.replay.options.seed);
    client.Submit(recording, run.summary.score);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_FALSE(client.Boards().online);
  }
  EXPECT_EQ(platform::session::Outbox(data).Waiting(0).size(), 1u) << "kept on disk for the next launch";

  server = std::make_unique<Server>(folder.path(), database.url(), std::vector<std::string>{}, serverPort);
  OnlineClient later(Settings(serverPort, data));
  ASSERT_TRUE(later.WaitUntilDelivered(std::chrono::seconds(60)));
  EXPECT_TRUE(platform::session::Outbox(data).Waiting(0).empty());
  ASSERT_EQ(later.Boards().top.size(), 1u);
  EXPECT_EQ(later.Boards().top[0].score, run.summary.score);
}

// A run the server refuses for good is never lost without a word: it is kept with its reason and
// shown to the player until dismissed; so is a run an operator takes off the boards.
TEST_F(OnlineTest, ARefusedRunAndARejectedOneAreToldToThePlayerUntilDismissed) {
  StartServer({"--review-above", "50"});
  const auto data = folder.path() / "player";
  std::filesystem::create_directories(data);
  OnlineClient client(Settings(port(), data));
  auto forged = BotRun(0).recording;
  forged.ticket = "feedface";
  client.Submit(forged, BotRun(0).summary.score);
  ASSERT_TRUE(client.WaitUntilDelivered(std::chrono::seconds(60)));
  EXPECT_TRUE(platform::session::Outbox(data).Waiting(0).empty());
  auto boards = client.Boards();
  EXPECT_EQ(boards.noticeWords, "refusal.ticket-unknown");
  client.Dismiss(boards.notice);
  EXPECT_EQ(client.Boards().notice, "");
  EXPECT_TRUE(platform::session::Outbox(data).Notices(0).empty()) << "gone once dismissed";

  // A run held for review, rejected by an operator: the client hears of it at its next look.
  client.Submit(OnTicket(*this, client, BotRun(1)), BotRun(1).summary.score);
  ASSERT_TRUE(client.WaitUntilDelivered(std::chrono::seconds(60)));
  EXPECT_EQ(client.Boards().underReview, 1);
  const std::string run = database.Sql("SELECT max(id) FROM runs");
  ASSERT_EQ(Admin("review reject " + run).code, 0);
  client.RefreshBoards();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (client.Boards().notice.empty() && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  boards = client.Boards();
  EXPECT_EQ(boards.notice, "run-" + run);
  EXPECT_EQ(boards.noticeWords, "refusal.rejected");
  EXPECT_EQ(boards.underReview, 0);
}

// The recovery code shown with the player's name moves the account to a fresh data folder: the
// runs sent from there are the same player's.
TEST_F(OnlineTest, TheRecoveryCodeMovesTheAccountToAFreshDataFolder) {
  StartServer();
  const auto first = folder.path() / "first";
  const auto second = folder.path() / "second";
  std::filesystem::create_directories(first);
  std::filesystem::create_directories(second);
  std::string code;
  int64_t player = 0;
  {
    OnlineClient client(Settings(port(), first));
    client.Submit(OnTicket(*this, client, BotRun(0)), BotRun(0).summary.score);
    ASSERT_TRUE(client.WaitUntilDelivered(std::chrono::seconds(60)));
    code = client.Boards().recovery;
    player = std::stoll(database.Sql("SELECT max(id) FROM players"));
  }
  ASSERT_EQ(code.size(), 19u) << "shown with the name";
  auto settings = Settings(port(), second);
  settings.name.clear();
  settings.recover = code;
  OnlineClient moved(settings);
  moved.Submit(OnTicket(*this, moved, BotRun(1)), BotRun(1).summary.score);
  ASSERT_TRUE(moved.WaitUntilDelivered(std::chrono::seconds(60)));
  EXPECT_EQ(moved.Boards().playerName, "Desk");
  EXPECT_NE(moved.Boards().recovery, code) << "a new code for the new device";
  EXPECT_EQ(Rows("players"), 1) << "no new player";
  EXPECT_EQ(database.Sql("SELECT count(*) FROM runs WHERE player_id = " + std::to_string(player)), "2");
}

}  // namespace
}  // namespace online_test
