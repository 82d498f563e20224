#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <optional>

#include "ClientSettings.hpp"
#include "OnlineFixture.hpp"
#include "engine/storage/Gzip.hpp"
#include "platform/headless/BotSitting.hpp"
#include "platform/online/OnlineClient.hpp"
#include "platform/session/Outbox.hpp"
#include "platform/session/RulesVersion.hpp"

namespace online_test {
namespace {

using platform::online::OnlineClient;
using platform::online::OnlineSettings;

OnlineSettings Settings(int port, const std::filesystem::path& data) { return ClientSettings(port, data, "Sitter"); }

Reply CallFor(int port, const std::string& rules, const std::string& path, const std::string& body,
              const std::string& token) {
  httplib::Client client("127.0.0.1", port);
  client.set_read_timeout(60);
  const httplib::Headers headers = {{"Authorization", "Bearer " + token}, {"Flipstep-Rules", rules}};
  const auto result = client.Post(path.c_str(), headers, body, "application/json");
  if (!result) return {0, {}, ""};
  return {result->status, nlohmann::json::parse(result->body, nullptr, false), ""};
}

// Thirty ranked runs of a simulated player who stops playing at a set score, more than twenty
// minutes of play in all: every run goes on the board through the game's own client, each
// recording holds its run alone, and its size follows the run's length, not the sitting's.
TEST_F(OnlineTest, ASittingOfThirtyRunsIsRankedRunByRunAndEachRecordingFollowsItsRun) {
  StartServer();
  const auto data = folder.path() / "player";
  std::filesystem::create_directories(data);
  OnlineClient client(Settings(port(), data));
  std::vector<platform::session::RunRecording> sent;
  std::vector<platform::session::RunSummary> runs;
  const platform::headless::BotSitting sitting{
      .options = {.runs = 30, .ads = platform::session::SessionOptions::Ads::Never, .maxFrames = 400'000},
      .takeTicket = [&]() -> std::optional<platform::session::Ticket> {
        // The bot plays many times faster than real time; the ticket is moved back by the
        // hours it would have taken.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        std::optional<platform::session::Ticket> ticket;
        while (!(ticket = client.TakeTicket()) && std::chrono::steady_clock::now() < until) {
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (ticket)
          database.Sql("UPDATE tickets SET issued_at = issued_at - interval '2 hours' WHERE id = '" + ticket->id + "'");
        return ticket;
      },
      .submit =
          [&](platform::session::RunRecording recording, int score) {
            sent.push_back(recording);
            client.Submit(std::move(recording), score);
          },
      .stopAtScore = [](int) { return int64_t{130}; }};
  ASSERT_TRUE(sitting.Play([&](const platform::session::RunSummary& summary) { runs.push_back(summary); }));
  ASSERT_EQ(runs.size(), 30u);
  ASSERT_EQ(sent.size(), 30u) << "every run ranked";
  ASSERT_TRUE(client.WaitUntilDelivered(std::chrono::seconds(240)));
  EXPECT_TRUE(platform::session::Outbox(data).Waiting(0).empty());
  EXPECT_EQ(Rows("runs"), 30);

  uint64_t frames = 0;
  double mostPerMinute = 0.0;
  size_t largest = 0;
  size_t packed = 0;
  for (size_t i = 0; i < sent.size(); ++i) {
    const auto& recording = sent[i];
    frames += recording.replay.frames;
    EXPECT_EQ(recording.replay.frames, runs[i].frames) << "run " << i + 1 << " from its press to its game over";
    ASSERT_FALSE(recording.replay.input.empty());
    EXPECT_GE(platform::session::FrameOf(recording.replay.input.front()), 1u);
    const size_t bytes = recording.Submission(runs[i].score).dump().size();
    packed += engine::Gzip(recording.ToJson().dump()).size();
    const double minutes = static_cast<double>(recording.replay.frames) / 3600.0;
    mostPerMinute = std::max(mostPerMinute, static_cast<double>(bytes) / minutes);
    largest = std::max(largest, bytes);
    // 92 KB a minute is what the bot records; a run's own state and the envelope come on top.
    EXPECT_LE(static_cast<double>(bytes), 110'000.0 * minutes + 4'000.0) << "run " << i + 1;
  }
  const double minutes = static_cast<double>(frames) / 3600.0;
  EXPECT_GT(minutes, 20.0);
  std::cout << "30 runs, " << minutes << " minutes of play; the largest recording " << largest << " bytes; at most "
            << mostPerMinute << " bytes a minute; kept packed, " << static_cast<double>(packed) / minutes
            << " bytes a minute\n";
  EXPECT_EQ(Rows("run_recordings"), 30) << "every verified run kept";
  const Reply best = Call(port(), "GET", "/v1/boards/leaderboard");
  ASSERT_EQ(best.body["entries"].size(), 1u);
  int most = 0;
  for (const auto& run : runs) most = std::max(most, run.score);
  EXPECT_EQ(best.body["entries"][0]["score"], most);
}

// Two instances on one database, each built for a rules version, behind nginx, which routes a
// call by the version it names: each issues its own tickets and re-plays its own runs, and a run
// of a version an instance does not play is answered as such, never refused, and stays with the
// client that sent it.
TEST_F(OnlineTest, TwoRulesVersionsBehindTheProxyEachAnswerTheirOwnRuns) {
  StartServer();
  const Server other(folder.path(), database.url(), {"--address-rate", "0", "--player-rate", "0"}, 0,
                     FLIPSTEP_OTHER_RULES_SERVER_PROGRAM);
  const std::string current(platform::session::kRulesVersion);
  const std::string next = current + "-next";
  const Nginx proxy(folder.path(), {port()}, {{next, other.port()}});
  const Player ann = Register(proxy.port(), "Ann");

  for (const std::string& rules : {current, next}) {
    const Reply ticket = CallFor(proxy.port(), rules, "/v1/tickets", "", ann.token);
    ASSERT_EQ(ticket.status, 201) << ticket.body.dump();
    EXPECT_EQ(ticket.body["rules"], rules) << "issued by the instance of that version";
    const auto& run = BotRun(rules == current ? 0 : 1);
    FitTicket(ticket.body["ticket"], run.recording.replay.options.seed);
    auto recording = run.recording;
    recording.rules = rules;
    recording.ticket = ticket.body["ticket"];
    const std::string body = recording.Submission(run.summary.score).dump();
    // Sent straight to the instance of the other version, it is not played there.
    const int wrong = rules == current ? other.port() : port();
    const Reply elsewhere = CallFor(wrong, rules, "/v1/runs", body, ann.token);
    EXPECT_EQ(elsewhere.status, 421) << elsewhere.body.dump();
    EXPECT_EQ(elsewhere.body["code"], "rules-not-played");
    EXPECT_EQ(elsewhere.body["plays"], nlohmann::json::array({rules == current ? next : current}));
    const Reply routed = CallFor(proxy.port(), rules, "/v1/runs", body, ann.token);
    EXPECT_EQ(routed.status, 201) << rules << ": " << routed.body.dump();
  }
  EXPECT_EQ(database.Sql("SELECT string_agg(game_version, ',' ORDER BY id) FROM runs"), current + "," + next);

  // The game's client keeps a run of a version no instance plays, and sends the runs after it.
  const auto data = folder.path() / "player";
  std::filesystem::create_directories(data);
  auto stranded = BotRun(2).recording;
  stranded.rules = "0-gone";
  platform::session::Outbox(data).Put("0-stranded", stranded.Submission(BotRun(2).summary.score).dump());
  OnlineClient client(Settings(proxy.port(), data));
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (client.Boards().tickets < 1 && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const auto ticket = client.TakeTicket();
  ASSERT_TRUE(ticket);
  EXPECT_EQ(ticket->rules, current);
  auto fresh = BotRun(3).recording;
  fresh.ticket = ticket->id;
  FitTicket(ticket->id, fresh.replay.options.seed);
  client.Submit(fresh, BotRun(3).summary.score);
  const auto sentUntil = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (Rows("runs") < 3 && std::chrono::steady_clock::now() < sentUntil) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(Rows("runs"), 3) << "the run after the stranded one was sent";
  EXPECT_EQ(platform::session::Outbox(data).Waiting(0), std::vector<std::string>{"0-stranded"});
}

}  // namespace
}  // namespace online_test
