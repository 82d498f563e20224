#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "OnlineFixture.hpp"
#include "platform/server/PgBytes.hpp"

namespace online_test {
namespace {

TEST_F(OnlineTest, ABotRunOnItsTicketIsVerifiedKeptAndAnsweredTheSameWhenSentAgain) {
  StartServer();
  const Player ann = Register(port(), "Ann");
  const auto& run = BotRun(0);
  const std::string ticket = TicketFor(port(), ann, run.recording.replay.options.seed);
  const std::string body = SubmitBody(run, run.summary.score, ticket);

  const Reply stored = Call(port(), "POST", "/v1/runs", body, ann.token);
  ASSERT_EQ(stored.status, 201) << stored.body.dump();
  EXPECT_TRUE(stored.body["stored"]);
  EXPECT_EQ(stored.body["best"], run.summary.score);
  EXPECT_EQ(stored.body["rank"], 1);
  EXPECT_EQ(stored.body["weekly"]["rank"], 1);
  const char* bands[] = {"one", "two", "three", "four", "five", "six", "seven"};
  EXPECT_EQ(stored.body["achievements"], nlohmann::json::array({bands[std::min(run.summary.score / 15, 6)]}));
  EXPECT_EQ(database.Sql("SELECT offline FROM runs"), "t") << "its ticket was issued an hour before";

  // The same run again (its answer lost on the way), even laid out differently, is the same run.
  const Reply again = Call(port(), "POST", "/v1/runs", nlohmann::json::parse(body).dump(2), ann.token);
  EXPECT_EQ(again.status, 200) << again.body.dump();
  EXPECT_FALSE(again.body["stored"]);
  EXPECT_EQ(PlayersOn(), 1);
  EXPECT_EQ(Rows("runs"), 1);
}

TEST_F(OnlineTest, AClaimTheReplayDoesNotReachIsRefusedAndTheTicketKeptForTheTrueOne) {
  StartServer();
  const Player ann = Register(port(), "Ann");
  const auto& run = BotRun(0);
  const std::string ticket = TicketFor(port(), ann, run.recording.replay.options.seed);
  const Reply higher = Call(port(), "POST", "/v1/runs", SubmitBody(run, run.summary.score + 1, ticket), ann.token);
  EXPECT_EQ(higher.status, 422);
  EXPECT_EQ(higher.body["code"], "score-mismatch");
  EXPECT_EQ(higher.body["error"], "the run re-plays to a score of " + std::to_string(run.summary.score) +
                                      ", not the claimed " + std::to_string(run.summary.score + 1));
  EXPECT_EQ(PlayersOn(), 0);
  EXPECT_EQ(Call(port(), "POST", "/v1/runs", SubmitBody(run, run.summary.score, ticket), ann.token).status, 201);
}

// Each way a run could be slipped past the board, tried with one real recording: every one is
// refused with its reason, before any re-play where the claim alone says enough, and nothing is kept.
TEST_F(OnlineTest, RunsOffTheirTicketAreRefusedWithTheirReasonAndKeepNothing) {
  StartServer();
  const Player ann = Register(port(), "Ann");
  const Player bob = Register(port(), "Bob");
  const auto& run = BotRun(0);
  const uint64_t seed = run.recording.replay.options.seed;
  const int score = run.summary.score;
  // Bob's run on the board, and one of Ann's: the copies below start from them.
  const std::string bobs = TicketFor(port(), bob, seed);
  const std::string bobsBody = SubmitBody(run, score, bobs);
  ASSERT_EQ(Call(port(), "POST", "/v1/runs", bobsBody, bob.token).status, 201);
  const std::string annsUsed = TicketFor(port(), ann, seed);
  ASSERT_EQ(Call(port(), "POST", "/v1/runs", SubmitBody(run, score, annsUsed), ann.token).status, 201);

  const auto changed = [&](const std::string& ticket, auto change) {
    auto recording = run.recording;
    recording.ticket = ticket;
    change(recording);
    return recording.Submission(score).dump();
  };
  const auto asItIs = [](platform::session::RunRecording&) {};
  const auto oneByte = [](platform::session::RunRecording& r) { r.savedState.highScore += 1; };
  nlohmann::json noTicket = nlohmann::json::parse(SubmitBody(run, score, "x"));
  noTicket["recording"].erase("ticket");
  const std::string expired = TicketFor(port(), ann, seed);
  database.Sql("UPDATE tickets SET expires_at = now() - interval '2 hours' WHERE id = '" + expired + "'");
  const std::string fresh = TicketFor(port(), ann, seed, 0);
  const std::string longAgo = TicketFor(port(), ann, seed, 10 * 3600);

  struct Case {
    const char* what;
    std::string body;
    int status;
    const char* code;
  };
  const Case cases[] = {
      {"no ticket", noTicket.dump(), 422, "no-ticket"},
      {"a ticket never issued", changed("feedface", asItIs), 422, "ticket-unknown"},
      {"another seed than the ticket's", changed(TicketFor(port(), ann, seed + 1), asItIs), 422, "seed-mismatch"},
      {"frames of 0.001 s", changed(TicketFor(port(), ann, seed), [](auto& r) { r.replay.options.frameTime = 0.001f; }),
       422, "frame-time"},
      {"faster than real time", changed(fresh, asItIs), 422, "faster-than-real-time"},
      {"Bob's run with one byte changed", changed(bobs, oneByte), 403, "ticket-not-yours"},
      {"432,000 frames claimed", changed(longAgo, [](auto& r) { r.replay.frames = 432'000; }), 413, "too-long"},
      {"an expired ticket", changed(expired, asItIs), 410, "ticket-expired"},
      {"a ticket used twice", changed(annsUsed, oneByte), 409, "ticket-used"},
  };
  const auto rePlays = [&] {
    const std::string text = online_test::Run("curl -s http://127.0.0.1:" + std::to_string(port()) + "/metrics");
    size_t count = 0;
    for (size_t at = text.find("flipstep_replays_total{"); at != std::string::npos;
         at = text.find("flipstep_replays_total{", at + 1)) {
      count += std::stoul(text.substr(text.find('}', at) + 2));
    }
    return count;
  };
  for (const Case& c : cases) {
    const int64_t tickets = Rows("tickets"), runs = Rows("runs");
    const size_t played = rePlays();
    const Reply reply = Call(port(), "POST", "/v1/runs", c.body, ann.token);
    EXPECT_EQ(reply.status, c.status) << c.what << ": " << reply.body.dump();
    EXPECT_EQ(reply.body.value("code", ""), c.code) << c.what << ": " << reply.body.dump();
    EXPECT_EQ(Rows("tickets"), tickets) << c.what;
    EXPECT_EQ(Rows("runs"), runs) << c.what;
    EXPECT_EQ(rePlays(), played) << c.what << ": refused before any re-play";
    std::cout << c.what << ": " << reply.status << " " << c.code << ", tickets " << tickets << " -> " << Rows("tickets")
              << ", runs " << runs << " -> " << Rows("runs") << "\n";
  }
  EXPECT_EQ(Call(port(), "GET", "/v1/boards/leaderboard").body["players"], 2);
}

TEST_F(OnlineTest, BadRequestsGetAClearRefusalAndKeepNothing) {
  StartServer({"--max-body", "200000"});
  const Player ann = Register(port(), "Ann");
  const auto& run = BotRun(0);
  const std::string ticket = TicketFor(port(), ann, run.recording.replay.options.seed);
  nlohmann::json wholeSession = nlohmann::json::parse(SubmitBody(run, run.summary.score, ticket));
  wholeSession["recording"].erase("rules");
  wholeSession["recording"]["format"] = 1;
  auto cutShort = run.recording;
  cutShort.ticket = ticket;
  cutShort.replay.frames = 40;
  cutShort.replay.input.clear();
  const nlohmann::json notFinished = cutShort.Submission(run.summary.score);
  struct Case {
    const char* what;
    std::string path;
    std::string body;
    std::string token;
    int status;
    const char* says;
  };
  const std::string body = SubmitBody(run, run.summary.score, ticket);
  const Case cases[] = {
      {"a body that is not JSON", "/v1/runs", "{not json", ann.token, 400, "JSON object"},
      {"no recording", "/v1/runs", R"({"score": 3})", ann.token, 400, "recording"},
      {"a body over the cap", "/v1/runs", std::string(300000, ' '), ann.token, 413, "at most 200000"},
      {"no token", "/v1/runs", body, "", 401, "Bearer"},
      {"a wrong token", "/v1/runs", body, std::to_string(ann.id) + "." + std::string(64, 'a'), 401, "Bearer"},
      {"another player's id", "/v1/runs", body, std::to_string(ann.id + 1) + ann.token.substr(ann.token.find('.')), 401,
       "Bearer"},
      {"an older game's whole session", "/v1/runs", wholeSession.dump(), ann.token, 422, "names no ticket"},
      {"a run the recording does not finish", "/v1/runs", notFinished.dump(), ann.token, 422,
       "ends before its run is over"},
      {"a ticket without a token", "/v1/tickets", "", "", 401, "Bearer"},
      {"an empty name", "/v1/players", R"({"name": ""})", "", 400, "at least one character"},
      {"a long name", "/v1/players", R"({"name": "seventeen letters"})", "", 400, "at most 16"},
      {"a name that turns text around", "/v1/players", "{\"name\": \"a\\u202eb\"}", "", 400, "direction"},
  };
  for (const Case& c : cases) {
    const Reply reply = Call(port(), "POST", c.path, c.body, c.token);
    EXPECT_EQ(reply.status, c.status) << c.what << ": " << reply.body.dump();
    EXPECT_NE(reply.body.value("error", "").find(c.says), std::string::npos) << c.what << ": " << reply.body.dump();
  }
  EXPECT_EQ(PlayersOn(), 0);
  EXPECT_EQ(Call(port(), "GET", "/v1/boards/leaderboard/players/" + std::to_string(ann.id)).status, 404);
}

// A body packed with gzip is unpacked no further than the cap: a small body that would unpack to
// far more is refused as too large.
TEST_F(OnlineTest, APackedRunIsTakenAndAPackedBombRefused) {
  StartServer({"--max-body", "2000000"});
  const Player ann = Register(port(), "Ann");
  const auto& run = BotRun(1);
  const std::string ticket = TicketFor(port(), ann, run.recording.replay.options.seed);
  const auto packed = [&](const std::string& text) {
    const auto file = folder.path() / "body";
    std::ofstream(file) << text;
    online_test::Run("gzip -f " + file.string());
    std::ifstream in(file.string() + ".gz");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  httplib::Client client("127.0.0.1", port());
  client.set_read_timeout(60);
  const httplib::Headers headers = {{"Authorization", "Bearer " + ann.token}, {"Content-Encoding", "gzip"}};
  const std::string body = SubmitBody(run, run.summary.score, ticket);
  const auto bomb = client.Post("/v1/runs", headers, packed(std::string(50'000'000, ' ')), "application/json");
  ASSERT_TRUE(bomb);
  EXPECT_EQ(bomb->status, 413) << bomb->body;
  const std::string small = packed(body);
  EXPECT_LT(small.size() * 5, body.size());
  const auto taken = client.Post("/v1/runs", headers, small, "application/json");
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->status, 201) << taken->body;
  // Kept as it came, and written out again as the run it holds.
  EXPECT_EQ(database.Sql("SELECT encode(packed, 'hex') FROM run_recordings"),
            platform::server::PgBytea(small).substr(2));
  const Reply watched = Call(port(), "GET", "/v1/runs/" + database.Sql("SELECT id FROM runs"));
  ASSERT_EQ(watched.status, 200);
  EXPECT_EQ(watched.body["recording"]["ticket"], ticket);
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
