#include <gtest/gtest.h>

#include "ClientSettings.hpp"
#include "OnlineFixture.hpp"
#include "platform/online/OnlineClient.hpp"
#include "platform/session/WatchedRun.hpp"

namespace online_test {
namespace {

// The run a player's place stands on is fetched by the board and the player, for either board;
// what is not on a board is not found, and what is not a board or a player is refused.
TEST_F(OnlineTest, APlayersPlaceOnEitherBoardGivesTheRunThatHoldsIt) {
  StartServer();
  const Player ann = Register(port(), "Ann");
  ASSERT_EQ(Submit(port(), ann, BotRun(0), BotRun(0).summary.score).status, 201);
  ASSERT_EQ(Submit(port(), ann, BotRun(1), BotRun(1).summary.score).status, 201);
  const auto& best = BotRun(0).summary.score >= BotRun(1).summary.score ? BotRun(0) : BotRun(1);
  const std::string id = std::to_string(ann.id);
  for (const char* board : {"leaderboard", "weekly"}) {
    const Reply run = Call(port(), "GET", "/v1/boards/" + std::string(board) + "/players/" + id + "/run");
    ASSERT_EQ(run.status, 200) << board << ": " << run.body.dump();
    EXPECT_EQ(run.body["score"], best.summary.score) << board;
    EXPECT_EQ(run.body["name"], "Ann");
    EXPECT_EQ(run.body["rules"], best.recording.rules);
    EXPECT_EQ(run.body["recording"]["replay"]["frames"], best.recording.replay.frames);
    EXPECT_EQ(Call(port(), "GET", "/v1/runs/" + std::to_string(run.body["run"].get<int64_t>())).body["recording"],
              run.body["recording"]);
  }
  const struct {
    std::string path;
    int status;
  } refused[] = {
      {"/v1/boards/leaderboard/players/999999/run", 404},
      {"/v1/boards/weekly/players/" + id + "/run?week=2020-01-06", 404},
      {"/v1/boards/monthly/players/" + id + "/run", 404},
      {"/v1/boards/weekly/players/" + id + "/run?week=2020-01-07", 404},  // not a Monday
      {"/v1/boards/leaderboard/players/0/run", 400},
  };
  for (const auto& [path, status] : refused) EXPECT_EQ(Call(port(), "GET", path).status, status) << path;
}

// The game's client fetches a row's run; played back, it ends with the score the board shows.
TEST_F(OnlineTest, ARowsRunFetchedByTheGamePlaysBackToTheScoreTheBoardShows) {
  StartServer();
  const Player ann = Register(port(), "Ann");
  ASSERT_EQ(Submit(port(), ann, BotRun(2), BotRun(2).summary.score).status, 201);
  const auto data = folder.path() / "watcher";
  std::filesystem::create_directories(data);
  platform::online::OnlineClient client(ClientSettings(port(), data, "Watcher"));
  ASSERT_TRUE(client.WaitUntilDelivered(std::chrono::seconds(30)));
  const auto boards = client.Boards();
  ASSERT_EQ(boards.top.size(), 1u);
  client.FetchRun("leaderboard", boards.top[0]);
  std::optional<platform::session::WatchableRun> fetched;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!(fetched = client.TakeWatchable()) && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(fetched) << client.Boards().watchWords;
  EXPECT_EQ(fetched->name, "Ann");
  EXPECT_EQ(fetched->score, boards.top[0].score);
  auto started = platform::session::WatchedRun::Start(fetched->recording);
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<platform::session::WatchedRun>>(started))
      << std::get<std::string>(started);
  auto& watched = *std::get<std::unique_ptr<platform::session::WatchedRun>>(started);
  while (!watched.over()) watched.Step();
  ASSERT_TRUE(watched.run());
  EXPECT_EQ(watched.run()->score, boards.top[0].score);

  // A player with no run there: the client says so rather than hand anything over.
  client.FetchRun("weekly", {.rank = 1, .name = "Nobody", .player = 999999});
  const auto told = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (client.Boards().watchWords == "watch.fetching" && std::chrono::steady_clock::now() < told) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(client.Boards().watchWords, "watch.cannot");
  EXPECT_FALSE(client.TakeWatchable());
}

}  // namespace
}  // namespace online_test
