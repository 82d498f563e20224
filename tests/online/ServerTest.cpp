/*
 * Checks the run server from outside, over HTTP on the local machine. A test starts the server
 * with its own flags, registers players, submits recorded bot runs with a claimed score, then
 * reads the replies, the boards or the metrics. The server replays a recording before it accepts
 * the claim, so the tests compare against the score in the run's own summary. StartServer comes
 * first because requests go to that server's port, and registration comes before submission
 * because it yields the token.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "OnlineFixture.hpp"

namespace online_test {
namespace {

TEST_F(OnlineTest, ABotRunIsVerifiedAndKeptAndOnlyOnce) {
  StartServer();
  const Player ann = Register(port(), "Ann");
  const auto& run = BotRun(0);

  const Reply stored = Submit(port(), ann, run, run.summary.score);
  ASSERT_EQ(stored.status, 201) << stored.body.dump();
  EXPECT_TRUE(stored.body["stored"]);
  EXPECT_EQ(stored.body["best"], run.summary.score);
  EXPECT_EQ(stored.body["rank"], 1);
  EXPECT_EQ(stored.body["weekly"]["rank"], 1);
  const char* bands[] = {"one", "two", "three", "four", "five", "six", "seven"};
  // The band is the score divided by 15, capped at the last entry: a score of 47 gives 3 and so
  // "four", and 90 or more stays at "seven".
  EXPECT_EQ(stored.body["achievements"], nlohmann::json::array({bands[std::min(run.summary.score / 15, 6)]}));

  // The same recording again, even laid out differently, is the same run.
  const Reply again =
      Call(port(), "POST", "/v1/runs", nlohmann::json::parse(SubmitBody(run, run.summary.score)).dump(2), ann.token);
  EXPECT_EQ(again.status, 200) << again.body.dump();
  EXPECT_FALSE(again.body["stored"]);
  EXPECT_EQ(PlayersOn(), 1);

  const Player bob = Register(port(), "Bob");
  // The same recording now has three answers: 201 when new, 200 when its owner repeats it, 409
  // when somebody else sends it.
  EXPECT_EQ(Submit(port(), bob, run, run.summary.score).status, 409) << "another player's recording";
  const Reply top = Call(port(), "GET", "/v1/boards/leaderboard?limit=10");
  ASSERT_EQ(top.body["entries"].size(), 1u);
  EXPECT_EQ(top.body["entries"][0]["name"], "Ann");
  EXPECT_EQ(top.body["entries"][0]["score"], run.summary.score);
}

TEST_F(OnlineTest, AClaimTheReplayDoesNotReachIsRefusedAndNothingIsKept) {
  StartServer();
  const Player ann = Register(port(), "Ann");
  const auto& run = BotRun(0);
  const Reply higher = Submit(port(), ann, run, run.summary.score + 1);
  EXPECT_EQ(higher.status, 422);
  EXPECT_EQ(higher.body["error"], "the run re-plays to a score of " + std::to_string(run.summary.score) +
                                      ", not the claimed " + std::to_string(run.summary.score + 1));
  EXPECT_EQ(PlayersOn(), 0);
  // Refused, the recording is not taken either: the true claim still counts.
  EXPECT_EQ(Submit(port(), ann, run, run.summary.score).status, 201);
}

TEST_F(OnlineTest, BadRequestsGetAClearRefusalAndKeepNothing) {
  // The cap has to stay above the size of a real submission, or the cases below would be refused
  // with 413 before reaching the check they are about.
  StartServer({"--max-body", "200000"});
  const Player ann = Register(port(), "Ann");
  const auto& run = BotRun(0);
  nlohmann::json oldVersion = nlohmann::json::parse(SubmitBody(run, run.summary.score));
  oldVersion["recording"]["game"] = "0.0";
  nlohmann::json notFinished = nlohmann::json::parse(SubmitBody(run, run.summary.score));
  notFinished["recording"]["run"] = 3;
  struct Case {
    const char* what;
    std::string path;
    std::string body;
    std::string token;
    int status;
    const char* says;
  };
  // The 300000 spaces are not JSON either, so a 413 there shows that size is checked before the
  // body is parsed. A token is the player's id, a dot and a longer part: one case keeps the id and
  // replaces the rest, another keeps the rest and moves the id on by one. The long name has 17
  // characters, one past the limit. The doubled backslash leaves the escape for the JSON parser,
  // which turns it into the right-to-left override.
  const Case cases[] = {
      {"a body that is not JSON", "/v1/runs", "{not json", ann.token, 400, "JSON object"},
      {"no recording", "/v1/runs", R"({"score": 3})", ann.token, 400, "recording"},
      {"a body over the cap", "/v1/runs", std::string(300000, ' '), ann.token, 413, "too large"},
      {"no token", "/v1/runs", SubmitBody(run, run.summary.score), "", 401, "Bearer"},
      {"a wrong token", "/v1/runs", SubmitBody(run, run.summary.score),
       std::to_string(ann.id) + "." + std::string(64, 'a'), 401, "Bearer"},
      {"another player's id", "/v1/runs", SubmitBody(run, run.summary.score),
       std::to_string(ann.id + 1) + ann.token.substr(ann.token.find('.')), 401, "Bearer"},
      {"another game version", "/v1/runs", oldVersion.dump(), ann.token, 422, "re-plays version"},
      {"a run the recording does not finish", "/v1/runs", notFinished.dump(), ann.token, 422, "ends before run 3"},
      {"an empty name", "/v1/players", R"({"name": ""})", "", 400, "at least one character"},
      {"a long name", "/v1/players", R"({"name": "seventeen letters"})", "", 400, "at most 16"},
      {"a name that turns text around", "/v1/players", "{\"name\": \"a\\u202eb\"}", "", 400, "direction"},
  };
  for (const Case& c : cases) {
    const Reply reply = Call(port(), "POST", c.path, c.body, c.token);
    EXPECT_EQ(reply.status, c.status) << c.what << ": " << reply.body.dump();
    // A reply without an error field gives an empty string here, in which nothing is found, so the
    // case fails with its name instead of throwing.
    EXPECT_NE(reply.body.value("error", "").find(c.says), std::string::npos) << c.what << ": " << reply.body.dump();
  }
  EXPECT_EQ(PlayersOn(), 0);
  EXPECT_EQ(Call(port(), "GET", "/v1/boards/leaderboard/players/" + std::to_string(ann.id)).status, 404);
}

TEST_F(OnlineTest, TheTopPagesAndAPlayerSeesTheNeighboursAroundThem) {
  StartServer();
  // Five players, one run each; their order on the board is the order of the scores.
  std::vector<std::pair<int, int64_t>> scores;
  for (size_t i = 0; i < 5; ++i) {
    const Player player = Register(port(), "P" + std::to_string(i));
    ASSERT_EQ(Submit(port(), player, BotRun(i), BotRun(i).summary.score).status, 201);
    scores.emplace_back(BotRun(i).summary.score, player.id);
  }
  // Highest first; the sort is stable, so equal scores stay in the order they were submitted and
  // the board is expected to rank the earlier one higher.
  std::stable_sort(scores.begin(), scores.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

  const Reply page = Call(port(), "GET", "/v1/boards/leaderboard?limit=2&offset=2");
  ASSERT_EQ(page.status, 200);
  // The player count is for the whole board, not the page. An offset of 2 skips ranks 1 and 2, so
  // the page holds ranks 3 and 4, at indexes 2 and 3 of scores.
  EXPECT_EQ(page.body["players"], 5);
  ASSERT_EQ(page.body["entries"].size(), 2u);
  EXPECT_EQ(page.body["entries"][0]["rank"], 3);
  EXPECT_EQ(page.body["entries"][0]["player"], scores[2].second);
  EXPECT_EQ(page.body["entries"][1]["player"], scores[3].second);

  const Reply around =
      Call(port(), "GET", "/v1/boards/leaderboard/around/" + std::to_string(scores[4].second) + "?count=1");
  ASSERT_EQ(around.status, 200);
  // The count in the request is per side, and the player's own entry comes along: here that makes
  // ranks 4 and 5.
  EXPECT_EQ(around.body["rank"], 5);
  ASSERT_EQ(around.body["entries"].size(), 2u) << "the last has one neighbour above and none below";
  EXPECT_EQ(around.body["entries"][0]["player"], scores[3].second);

  const Reply own = Call(port(), "GET", "/v1/boards/leaderboard/players/" + std::to_string(scores[0].second));
  EXPECT_EQ(own.body["rank"], 1);
  EXPECT_EQ(own.body["score"], scores[0].first);
  EXPECT_EQ(Call(port(), "GET", "/v1/boards/leaderboard?limit=500").status, 400);
  EXPECT_EQ(Call(port(), "GET", "/v1/boards/monthly").status, 404);
}

TEST_F(OnlineTest, TheWeeklyBoardStartsAfreshOnMondayAndKeepsThePastWeek) {
  const auto clock = folder.path() / "clock";
  // Opening the file truncates it, and the temporary stream closes at the end of the statement, so
  // the file holds one complete number before the next request is sent.
  const auto setClock = [&](long long seconds) { std::ofstream(clock) << seconds; };
  setClock(1704671940);  // Sunday 2024-01-07 23:59 UTC
  StartServer({"--clock-file", clock.string()});
  const Player ann = Register(port(), "Ann");
  const Player bob = Register(port(), "Bob");
  ASSERT_EQ(Submit(port(), ann, BotRun(0), BotRun(0).summary.score).status, 201);
  setClock(1704672060);  // Monday 2024-01-08 00:01 UTC
  // Bob sends a different run, as Ann's recording would be refused from him with 409.
  const Reply monday = Submit(port(), bob, BotRun(3), BotRun(3).summary.score);
  ASSERT_EQ(monday.status, 201);
  EXPECT_EQ(monday.body["weekly"]["week"], "2024-01-08");
  EXPECT_EQ(monday.body["weekly"]["rank"], 1);

  const Reply thisWeek = Call(port(), "GET", "/v1/boards/weekly");
  ASSERT_EQ(thisWeek.body["entries"].size(), 1u);
  EXPECT_EQ(thisWeek.body["entries"][0]["name"], "Bob");
  const Reply lastWeek = Call(port(), "GET", "/v1/boards/weekly?week=2024-01-01");
  ASSERT_EQ(lastWeek.body["entries"].size(), 1u);
  EXPECT_EQ(lastWeek.body["entries"][0]["name"], "Ann");
  EXPECT_EQ(PlayersOn(), 2) << "all time keeps both";
  EXPECT_EQ(Call(port(), "GET", "/v1/boards/weekly?week=2024-01-09").status, 404) << "a Tuesday starts no week";
}

TEST_F(OnlineTest, APlayerRenamesAndPagesFromConfiguredOriginsMayAsk) {
  StartServer({"--cors-origin", "https://play.example"});
  const Player ann = Register(port(), "Ann");
  EXPECT_EQ(Call(port(), "PUT", "/v1/players/me/name", R"({"name": "Annie"})", ann.token).status, 200);
  EXPECT_EQ(Call(port(), "PUT", "/v1/players/me/name", R"({"name": "Annie"})").status, 401);
  ASSERT_EQ(Submit(port(), ann, BotRun(1), BotRun(1).summary.score).status, 201);
  EXPECT_EQ(Call(port(), "GET", "/v1/boards/leaderboard").body["entries"][0]["name"], "Annie");

  httplib::Client client("127.0.0.1", port());
  const auto preflight =
      client.Options("/v1/runs", {{"Origin", "https://play.example"}, {"Access-Control-Request-Method", "POST"}});
  ASSERT_TRUE(preflight);
  EXPECT_EQ(preflight->status, 204);
  EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Origin"), "https://play.example");
  // Submissions carry the token in this header, and a browser sends it across origins only if the
  // preflight allows it.
  EXPECT_NE(preflight->get_header_value("Access-Control-Allow-Headers").find("Authorization"), std::string::npos);
  const auto stranger = client.Get("/v1/boards/leaderboard", {{"Origin", "https://elsewhere.example"}});
  // A foreign origin is still answered; leaving the header out is what makes a browser keep the
  // answer from the page.
  EXPECT_FALSE(stranger->has_header("Access-Control-Allow-Origin"));

  const auto metrics = client.Get("/metrics");
  EXPECT_NE(metrics->body.find("flipstep_replays_total{outcome=\"verified\"} 1"), std::string::npos) << metrics->body;
  EXPECT_NE(metrics->body.find("flipstep_requests_total{route=\"POST /v1/runs\",status=\"201\"} 1"), std::string::npos);
  EXPECT_NE(metrics->body.find("flipstep_replay_queue_length 0"), std::string::npos);
}

TEST_F(OnlineTest, SubmissionsPastAPlayersLimitWaitTheirTurn) {
  // A burst of 1 lets one submission through at once, and at 0.1 a second the next is earned after
  // 1 / 0.1 = 10 seconds, the wait the refusal names.
  StartServer({"--player-rate", "0.1", "--player-burst", "1"});
  const Player ann = Register(port(), "Ann");
  EXPECT_EQ(Submit(port(), ann, BotRun(0), BotRun(0).summary.score).status, 201);
  const Reply second = Submit(port(), ann, BotRun(1), BotRun(1).summary.score);
  EXPECT_EQ(second.status, 429);
  EXPECT_EQ(second.retryAfter, "10");
}

TEST_F(OnlineTest, SigtermFinishesTheRequestUnderWayThenStops) {
  StartServer();
  const Player ann = Register(port(), "Ann");
  const auto& run = BotRun(2);
  // Shared by the two threads, hence atomic: it ends the polling below if the reply arrives before
  // the replay was ever seen.
  std::atomic<bool> answered = false;
  std::thread submit([&] {
    const Reply reply = Submit(port(), ann, run, run.summary.score);
    EXPECT_EQ(reply.status, 201) << "the submission in flight is answered";
    answered = true;
  });
  // Stopped while the run is being re-played. A busy machine may take long to get the request
  // that far, so the wait is bounded by time, not by a count of looks.
  httplib::Client metrics("127.0.0.1", port());
  bool replaying = false;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!replaying && !answered && std::chrono::steady_clock::now() < giveUp) {
    const auto reply = metrics.Get("/metrics");
    replaying = reply && reply->body.find("flipstep_replays_running 1") != std::string::npos;
    if (!replaying) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  // An expectation rather than an assertion: returning here would destroy a thread that is still
  // joinable, which terminates the program.
  EXPECT_TRUE(replaying) << "the run was seen being re-played";
  EXPECT_EQ(server->Stop(SIGTERM), 0);
  // The thread holds references to ann, run and answered, so it has to end before they go out of
  // scope.
  submit.join();
}

}  // namespace
}  // namespace online_test
