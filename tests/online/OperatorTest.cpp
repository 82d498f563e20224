#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "OnlineFixture.hpp"
#include "RawHttp.hpp"

namespace online_test {
namespace {

using std::chrono::milliseconds;

// The server's log lines that parse as JSON objects with this message.
std::vector<nlohmann::json> Logged(const Server& server, const std::string& message) {
  std::vector<nlohmann::json> found;
  for (const std::string& line : server.LogLines()) {
    const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
    if (entry.is_object() && entry.value("message", "").starts_with(message)) found.push_back(entry);
  }
  return found;
}

// SIGHUP is said in the log and changes nothing. The first SIGTERM waits for a request under way
// (here a head that is still arriving); a second stops the server at once.
TEST_F(OnlineTest, SighupIsIgnoredAndASecondSigtermStopsAtOnce) {
  StartServer({"--header-timeout", "60"});
  server->process().Signal(SIGHUP);
  std::this_thread::sleep_for(milliseconds(200));
  EXPECT_EQ(Call(port(), "GET", "/healthz").status, 200);
  ASSERT_EQ(Logged(*server, "SIGHUP ignored").size(), 1u);

  RawConnection underWay("127.0.0.1", port());
  underWay.Send("GET /v1/boards/leaderboard HTTP/1.1\r\n");
  std::this_thread::sleep_for(milliseconds(200));
  server->process().Signal(SIGTERM);
  EXPECT_EQ(server->process().ExitWithin(milliseconds(1000)), std::nullopt) << "it waits for the request under way";
  server->process().Signal(SIGTERM);
  EXPECT_EQ(server->process().ExitWithin(milliseconds(1000)), 128 + SIGTERM);
  EXPECT_EQ(Logged(*server, "stopped at once").size(), 1u);
}

// Every line is one JSON object with its time and level; a request that throws is answered 500
// and its exception is logged under the id its answer carries.
TEST_F(OnlineTest, AnExceptionInARequestIsLoggedUnderTheRequestIdOfIts500) {
  const auto clock = folder.path() / "clock";
  std::ofstream(clock) << 1'800'000'000;
  StartServer({"--clock-file", clock.string()});
  std::ofstream(clock) << "not a time";

  httplib::Client client("127.0.0.1", port());
  const auto failed = client.Get("/v1/boards/weekly");
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->status, 500);
  const std::string id = failed->get_header_value("Request-Id");
  ASSERT_FALSE(id.empty());
  const auto errors = Logged(*server, "a request failed");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0]["request"], id);
  EXPECT_EQ(errors[0]["level"], "error");
  EXPECT_EQ(errors[0]["route"], "GET /v1/boards/:board");
  EXPECT_NE(errors[0].value("exception", "").find("holds no time"), std::string::npos) << errors[0].dump();
  for (const std::string& line : server->LogLines()) {
    const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
    ASSERT_TRUE(entry.is_object()) << line;
    EXPECT_TRUE(entry["time"].get<std::string>().ends_with("Z")) << line;
    EXPECT_TRUE(entry.contains("level")) << line;
  }
  EXPECT_NE(client.Get("/healthz")->get_header_value("Request-Id"), id) << "each request has its own";
}

// Behind nginx the instance takes the proxy's id, so one id finds a request in both logs.
TEST_F(OnlineTest, BehindNginxTheAnswerCarriesTheProxysRequestId) {
  StartServer({"--trust-forwarded-for"});
  Nginx proxy(folder.path(), {port()});
  httplib::Client client("127.0.0.1", proxy.port());
  const auto answer = client.Get("/v1/boards/leaderboard");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->get_header_value("Request-Id").size(), 32u) << "nginx's $request_id, 32 hex digits";
  EXPECT_EQ(client.Get("/metrics")->status, 404) << "the instances' metrics are for the internal network";
  EXPECT_EQ(Call(port(), "GET", "/metrics").status, 200);
}

TEST(ServerOptions, OptionsOutOfRangeAreRefusedWithTheirName) {
  const std::pair<const char*, const char*> wrong[] = {
      {"--workers", "-1"},
      {"--header-timeout", "0"},
      {"--max-body", "10"},
      {"--address-rate", "-5"},
      {"--replay-queue", "0"},
      {"--keep-alive", "100000"},
      {"--scratch", "/no/such/folder"},
  };
  for (const auto& [option, value] : wrong) {
    const std::string said =
        online_test::Run(std::string(FLIPSTEP_SERVER_PROGRAM) + " " + option + " " + value + " 2>&1; echo \"exit $?\"");
    EXPECT_NE(said.find(option), std::string::npos) << said;
    EXPECT_TRUE(said.ends_with("exit 2")) << option << " " << value << ": " << said;
  }
}

TEST_F(OnlineTest, MigrateStatusListsWhatIsPendingAppliedAndUnknown) {
  const std::string status = std::string(FLIPSTEP_SERVER_PROGRAM) + " --database '" + database.url() +
                             "' migrate status 2>&1; echo \"exit $?\"";
  const std::string before = online_test::Run(status);
  EXPECT_NE(before.find("1 players_runs_boards pending"), std::string::npos) << before;
  EXPECT_TRUE(before.ends_with("exit 1")) << before;

  StartServer();
  EXPECT_EQ(Call(port(), "GET", "/readyz").body["status"], "ready");
  database.Sql("INSERT INTO schema_migrations (version, name) VALUES (9999, 'from_a_newer_build')");
  const std::string after = online_test::Run(status);
  EXPECT_EQ(after.find("pending"), std::string::npos) << after;
  EXPECT_NE(after.find("1 players_runs_boards applied 20"), std::string::npos) << after;
  EXPECT_NE(after.find("9999 from_a_newer_build applied"), std::string::npos) << after;
  EXPECT_NE(after.find("(not known to this build)"), std::string::npos) << after;
  EXPECT_TRUE(after.ends_with("exit 0")) << after;
}

// Going back lists the steps it would undo, undoes them all or none (a step whose way back would
// put runs held off the boards back on them fails, and so nothing is undone), never past a step with
// no way back; the server applies them again as it starts, the players still there.
TEST_F(OnlineTest, MigrateDownUndoesStepsWithAWayBackAllOrNoneAndTheServerRedoesThem) {
  StartServer();
  const Player ann = Register(port(), "Ann");
  ASSERT_EQ(Submit(port(), ann, BotRun(0), BotRun(0).summary.score).status, 201);
  server->Stop();
  const std::string program = std::string(FLIPSTEP_SERVER_PROGRAM) + " --database '" + database.url() + "' migrate ";
  const auto said = [&](const std::string& arguments) {
    return online_test::Run(program + arguments + " 2>&1; echo \"exit $?\"");
  };
  const std::string plan = said("down --to 2");
  EXPECT_NE(plan.find("undo 6 daily_board\nundo 5 rank_counts\nundo 4 names_recovery\nundo 3 kept_runs_review_audit\n"
                      "nothing undone yet"),
            std::string::npos)
      << plan;
  EXPECT_EQ(Rows("schema_migrations"), 6);

  database.Sql("UPDATE runs SET status = 'review'");
  const std::string held = said("down --to 2 --confirm");
  EXPECT_NE(held.find("runs are held off the boards"), std::string::npos) << held;
  EXPECT_TRUE(held.ends_with("exit 1")) << held;
  EXPECT_EQ(Rows("schema_migrations"), 6) << "steps 6 to 4 went back with the failed step 3";

  database.Sql("UPDATE runs SET status = 'public'");
  EXPECT_TRUE(said("down --to 2 --confirm").ends_with("exit 0"));
  EXPECT_NE(said("status").find("3 kept_runs_review_audit pending\n4 names_recovery pending\n5 rank_counts pending\n"
                                "6 daily_board pending"),
            std::string::npos);
  const std::string first = said("down --to 0 --confirm");
  EXPECT_NE(first.find("migration 1 players_runs_boards has no way back; nothing undone"), std::string::npos) << first;
  EXPECT_EQ(Rows("schema_migrations"), 2);

  StartServer();
  EXPECT_EQ(Call(port(), "GET", "/readyz").body["status"], "ready");
  EXPECT_EQ(Rows("schema_migrations"), 6);
  EXPECT_EQ(PlayersOn(), 1);
}

}  // namespace
}  // namespace online_test
