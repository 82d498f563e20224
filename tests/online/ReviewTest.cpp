/*
 * Plays recorded bot runs against a running server and checks what becomes of them afterwards:
 * held for review, approved, rejected, removed, exported, deleted, or kept without their
 * recording. Most tests follow one path: register players over HTTP, submit a recording, act
 * through the server program's admin commands, then read the outcome back through the HTTP API or
 * straight from the database. The checks lean on exit codes and statuses as much as on the boards,
 * since a refused command must also be told apart from a missing target. The ten-minute run is
 * recorded once and shared by the tests that need a very high score or a long re-play.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

#include "OnlineFixture.hpp"
#include "engine/storage/Gzip.hpp"
#include "platform/headless/BotSitting.hpp"
#include "platform/server/PgBytes.hpp"

namespace online_test {
namespace {

// The bot left to play a run for ten minutes: a score no person comes near.
const platform::headless::RecordedRun& TenMinuteBotRun() {
  // Filled by the first caller and kept for the life of the process, so the long sitting is played
  // once and the returned reference stays valid across tests.
  static std::optional<platform::headless::RecordedRun> run;
  if (run) return *run;
  std::optional<platform::session::RunRecording> sent;
  // Frames count 3600 to the minute, so 36'000 is ten minutes; the cap of 40'000 lies above that
  // and leaves the run room to end by playFrames. The ticket is made up here and never reaches a
  // server: a test fits a real one to the recording's seed when it submits.
  const platform::headless::BotSitting sitting{
      .options = {.runs = 1, .ads = platform::session::SessionOptions::Ads::Never, .maxFrames = 40'000},
      .takeTicket =
          [] {
            return std::optional<platform::session::Ticket>(
                platform::session::Ticket{.id = "ten", .seed = 7, .rules = {}});
          },
      .submit = [&](platform::session::RunRecording recording, int) { sent = std::move(recording); },
      .playFrames = 36'000};
  // The recording and the summary arrive through separate callbacks. The run is put together only
  // if the recording has been handed over by the time the summary comes.
  sitting.Play([&](const platform::session::RunSummary& summary) {
    if (sent) run = platform::headless::RecordedRun{std::move(*sent), summary};
  });
  return *run;
}

// Reading this is not without effect: runs taken off the boards are reported by one call and are
// gone from the next, so a test that needs them must keep the first reply.
Reply Mine(int port, const Player& player) { return Call(port, "GET", "/v1/players/me/runs", "", player.token); }

// The player's newest run, by highest id. The leading "0" turns an empty answer into 0 instead of
// making stoll throw, and changes nothing otherwise: "017" is read as 17.
int64_t RunIdOf(OnlineTest& test, int64_t player) {
  return std::stoll("0" + test.database.Sql("SELECT max(id) FROM runs WHERE player_id = " + std::to_string(player)));
}

TEST_F(OnlineTest, TheBotsTenMinuteRunIsHeldForReviewUntilAnOperatorApprovesIt) {
  StartServer({"--review-above", "1000"});
  const Player ann = Register(port(), "Ann");
  const auto& run = TenMinuteBotRun();
  ASSERT_GT(run.summary.score, 1000);

  // A held run is still answered 201: it is accepted and stored, and only its place on the boards
  // waits.
  const Reply held = Submit(port(), ann, run, run.summary.score);
  ASSERT_EQ(held.status, 201) << held.body.dump();
  EXPECT_TRUE(held.body["review"]);
  EXPECT_EQ(held.body["underReview"], 1) << "the player sees it as under review";
  EXPECT_EQ(PlayersOn(), 0) << "held off the boards";
  EXPECT_EQ(Mine(port(), ann).body["underReview"], 1);
  const int64_t id = RunIdOf(*this, ann.id);
  EXPECT_EQ(Call(port(), "GET", "/v1/runs/" + std::to_string(id)).status, 404) << "not watchable before it is public";

  const AdminAnswer list = Admin("review list");
  EXPECT_EQ(list.code, 0) << list.said;
  // One line per run, its fields parted by tabs: run id, player id, name, score.
  EXPECT_NE(list.said.find(std::to_string(id) + "\t" + std::to_string(ann.id) + "\tAnn\t" +
                           std::to_string(run.summary.score)),
            std::string::npos)
      << list.said;
  const AdminAnswer approved = Admin("review approve " + std::to_string(id));
  EXPECT_EQ(approved.code, 0) << approved.said;
  // The codes tell two refusals apart: 4 when the run exists but is no longer in a state the
  // command applies to, 3 when the id matches nothing.
  EXPECT_EQ(Admin("review approve " + std::to_string(id)).code, 4) << "not under review any more";
  EXPECT_EQ(Admin("review approve 999999").code, 3) << "no such run";

  const Reply top = Call(port(), "GET", "/v1/boards/leaderboard");
  ASSERT_EQ(top.body["entries"].size(), 1u);
  EXPECT_EQ(top.body["entries"][0]["score"], run.summary.score);
  EXPECT_EQ(top.body["entries"][0]["rank"], 1);
  EXPECT_EQ(Mine(port(), ann).body["underReview"], 0);
  const Reply watched = Call(port(), "GET", "/v1/runs/" + std::to_string(id));
  ASSERT_EQ(watched.status, 200);
  EXPECT_EQ(watched.body["rules"], run.recording.rules);
  EXPECT_EQ(watched.body["recording"]["replay"]["frames"], run.recording.replay.frames);
}

// The review rules beside the score limit, looked at as the run is kept: a leap past the player's
// own best of 30 or more by more than twice, and a run on an offline ticket that lands in the first
// places (here the first one).
TEST_F(OnlineTest, ALeapPastTheOwnBestAndAnOfflineTopPlaceAreHeldForReview) {
  // A limit of 0 does not hold every score, as the last case shows, so only the jump and top rules
  // decide here.
  StartServer({"--review-above", "0", "--review-jump", "2", "--review-top", "1"});
  const auto& run = BotRun(0);
  const int score = run.summary.score;
  // The first case needs a score more than twice a best of 30, hence above 60.
  ASSERT_GT(score, 60);
  // The seconds the run takes at 60 frames each, plus ten to spare: 6000 frames give 110. A ticket
  // that old could just have been used for live play, so the run does not count as offline.
  const int online = static_cast<int>(run.recording.replay.frames / 60) + 10;
  struct Case {
    const char* what;
    int best;         // the player's all-time best before the run; 0: none
    bool someAbove;   // another player already stands above the run's score
    int secondsBack;  // when its ticket was issued: an hour back makes it an offline run
    bool held;
  };
  // Each case leaves one rule to decide. Where the best matters, another player stands above, so
  // the first place is not at stake; where the place matters, there is no best to leap past. Half
  // the score is rounded up because an odd score would otherwise pass twice the best: for 75,
  // twice 37 is 74 and the run would be held, while twice 38 is 76. That half is at least 31, so
  // the floor of 30 does not excuse it.
  const Case cases[] = {
      {"a leap past a best of 30", 30, true, online, true},
      {"a leap past a best under 30", 29, true, online, false},
      {"twice the best at most", (score + 1) / 2, true, online, false},
      {"an offline run at the top", 0, false, 3600, true},
      {"an offline run below the top", 0, true, 3600, false},
      {"an online run at the top", 0, false, online, false},
  };
  int players = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Players of earlier cases would otherwise still hold places on the board and decide who comes
    // first in this one.
    database.Sql("DELETE FROM bests");
    // Writes a run and the best that points at it in one statement, without a submission, so no
    // review rule looks at it. The hash is taken from the player's id, which keeps it different
    // for each player; a second call for the same player would repeat it.
    const auto standing = [&](const Player& who, int best) {
      database.Sql(
          "WITH r AS (INSERT INTO runs (player_id, recording_hash, score, seed, run_in_session, frames, "
          "game_version, verified_at, week) VALUES (" +
          std::to_string(who.id) + ", sha256('" + std::to_string(who.id) + "'::bytea), " + std::to_string(best) +
          ", 0, 1, 0, '1', now(), current_date) RETURNING id) INSERT INTO bests "
          "SELECT 'leaderboard', " +
          std::to_string(who.id) + ", " + std::to_string(best) + ", now() - interval '1 day', id FROM r");
    };
    // The counter runs on across the cases because only the bests are cleared and the players
    // stay; no name is used twice.
    const Player player = Register(port(), "R" + std::to_string(++players));
    if (c.best > 0) standing(player, c.best);
    if (c.someAbove) standing(Register(port(), "R" + std::to_string(++players)), score + 1);
    const std::string ticket = TicketFor(port(), player, run.recording.replay.options.seed, c.secondsBack);
    const Reply kept = Call(port(), "POST", "/v1/runs", SubmitBody(run, score, ticket), player.token);
    ASSERT_EQ(kept.status, 201) << kept.body.dump();
    EXPECT_EQ(kept.body["review"], c.held);
    // With a best of 30 a held run still answers 30, and with no best it answers 0; a run that is
    // not held answers the higher of the two.
    EXPECT_EQ(kept.body["best"], c.held ? c.best : std::max(c.best, score)) << "a held run raises no best";
    EXPECT_EQ(kept.body["underReview"], c.held ? 1 : 0);
  }
}

TEST_F(OnlineTest, ARejectedRunStaysOffTheBoardsAndItsPlayerIsToldOnce) {
  StartServer({"--review-above", "50"});
  const Player ann = Register(port(), "Ann");
  const auto& run = BotRun(1);
  ASSERT_GT(run.summary.score, 50);
  ASSERT_EQ(Submit(port(), ann, run, run.summary.score).status, 201);
  const int64_t id = RunIdOf(*this, ann.id);
  const AdminAnswer rejected = Admin("review reject " + std::to_string(id));
  EXPECT_EQ(rejected.code, 0) << rejected.said;
  EXPECT_EQ(PlayersOn(), 0);
  // Kept in a variable because this read uses up the notice; the next one finds the list empty.
  const Reply told = Mine(port(), ann);
  ASSERT_EQ(told.body["takenOff"].size(), 1u) << told.body.dump();
  EXPECT_EQ(told.body["takenOff"][0]["run"], id);
  EXPECT_EQ(told.body["takenOff"][0]["status"], "rejected");
  EXPECT_TRUE(Mine(port(), ann).body["takenOff"].empty()) << "told once";
}

// An operator's commands, each in the audit table: a ban takes every run of the player off every
// board and refuses their next ticket; removing a run ranks the boards again; a kept recording
// edited in the database is found by verify; rebuilding the boards gives the same boards.
TEST_F(OnlineTest, TheOperatorBansRemovesVerifiesAndRebuildsAndEveryActionIsAudited) {
  StartServer();
  const Player ann = Register(port(), "Ann"), bob = Register(port(), "Bob"), cy = Register(port(), "Cy");
  ASSERT_EQ(Submit(port(), ann, BotRun(0), BotRun(0).summary.score).status, 201);
  ASSERT_EQ(Submit(port(), bob, BotRun(1), BotRun(1).summary.score).status, 201);
  ASSERT_EQ(Submit(port(), cy, BotRun(3), BotRun(3).summary.score).status, 201);
  // Sorted by name, so these comparisons say who is on a board and nothing about rank.
  const auto names = [&](const std::string& board) {
    std::vector<std::string> on;
    const Reply reply = Call(port(), "GET", "/v1/boards/" + board);
    for (const auto& entry : reply.body["entries"]) on.push_back(entry["name"]);
    std::sort(on.begin(), on.end());
    return on;
  };
  ASSERT_EQ(names("leaderboard"), (std::vector<std::string>{"Ann", "Bob", "Cy"}));

  EXPECT_EQ(Admin("player ban " + std::to_string(ann.id)).code, 0);
  EXPECT_EQ(names("leaderboard"), (std::vector<std::string>{"Bob", "Cy"}));
  EXPECT_EQ(names("weekly"), (std::vector<std::string>{"Bob", "Cy"}));
  const Reply ticket = Call(port(), "POST", "/v1/tickets", "", ann.token);
  EXPECT_EQ(ticket.status, 403);
  EXPECT_EQ(ticket.body["code"], "player-banned");
  EXPECT_EQ(Admin("player ban " + std::to_string(ann.id)).code, 4) << "banned already";

  // The run leaves the boards but its row stays: the audit check further down looks up the same id
  // again.
  EXPECT_EQ(Admin("run remove " + std::to_string(RunIdOf(*this, bob.id))).code, 0);
  const Reply top = Call(port(), "GET", "/v1/boards/leaderboard");
  ASSERT_EQ(top.body["entries"].size(), 1u);
  EXPECT_EQ(top.body["entries"][0]["name"], "Cy");
  EXPECT_EQ(top.body["entries"][0]["rank"], 1);

  // Cy's kept recording loses its input after the press of play: it no longer reaches its score.
  auto edited = BotRun(3).recording.ToJson();
  edited["replay"]["input"] = nlohmann::json::array({edited["replay"]["input"][0], edited["replay"]["input"][1]});
  // Drops the two-character prefix of the bytea text form, since decode with 'hex' takes bare
  // digits.
  const std::string hex = platform::server::PgBytea(engine::Gzip(edited.dump())).substr(2);
  database.Sql("UPDATE run_recordings SET packed = decode('" + hex +
               "', 'hex') WHERE run_id = " + std::to_string(RunIdOf(*this, cy.id)));
  const AdminAnswer verified = Admin("verify");
  EXPECT_EQ(verified.code, 1) << verified.said;
  EXPECT_NE(verified.said.find("run " + std::to_string(RunIdOf(*this, cy.id)) + ": kept with a score of " +
                               std::to_string(BotRun(3).summary.score)),
            std::string::npos)
      << verified.said;
  // All three recordings are re-played, those of the banned player and the removed run included.
  EXPECT_NE(verified.said.find("3 run(s) of rules"), std::string::npos) << verified.said;

  // Cy's recording is still the edited one, yet the rebuilt boards must match to the byte, so Cy
  // keeps the place the stored run earned.
  const std::string before =
      Call(port(), "GET", "/v1/boards/leaderboard").body.dump() + Call(port(), "GET", "/v1/boards/weekly").body.dump();
  EXPECT_EQ(Admin("boards rebuild").code, 0);
  EXPECT_EQ(
      Call(port(), "GET", "/v1/boards/leaderboard").body.dump() + Call(port(), "GET", "/v1/boards/weekly").body.dump(),
      before);

  EXPECT_EQ(Admin("player rename " + std::to_string(cy.id) + " 'Cy Two'").code, 0);
  EXPECT_EQ(Admin("player rename " + std::to_string(cy.id) + " ''").code, 2) << "the name rules hold";
  EXPECT_EQ(Call(port(), "GET", "/v1/boards/leaderboard").body["entries"][0]["name"], "Cy Two");
  // Five actions, in order. The verify that ended with 1 is among them, while the second ban and
  // the empty name, both refused, left no row.
  EXPECT_EQ(database.Sql("SELECT string_agg(action || ' ' || target, ', ' ORDER BY id) FROM audit WHERE operator = "
                         "'tester' AND reason = 'testing'"),
            "player ban player " + std::to_string(ann.id) + ", run remove run " +
                std::to_string(RunIdOf(*this, bob.id)) + ", verify rules " + BotRun(3).recording.rules +
                ", boards rebuild all boards, player rename player " + std::to_string(cy.id) + " to \"Cy Two\"");
  const std::string whoAndWhen = database.Sql("SELECT count(*) FROM audit WHERE at IS NOT NULL");
  EXPECT_EQ(whoAndWhen, "5");

  // Comes last because it changes this process's own environment, which programs started from here
  // inherit.
  unsetenv("FLIPSTEP_OPERATOR");
  const std::string anonymous = std::string(FLIPSTEP_SERVER_PROGRAM) + " --database '" + database.url() +
                                "' admin boards rebuild >/dev/null 2>&1";
  EXPECT_NE(std::system(anonymous.c_str()), 0) << "nobody acts without a name";
}

TEST_F(OnlineTest, APlayerTakesTheirDataAwayAndThenLeavesTheBoardsForGood) {
  StartServer();
  const Player ann = Register(port(), "Ann"), bob = Register(port(), "Bob");
  ASSERT_EQ(Submit(port(), ann, BotRun(0), BotRun(0).summary.score).status, 201);
  ASSERT_EQ(Submit(port(), bob, BotRun(3), BotRun(3).summary.score).status, 201);

  const AdminAnswer exported = Admin("player export " + std::to_string(ann.id));
  ASSERT_EQ(exported.code, 0) << exported.said;
  // Parsing without exceptions turns bad output into a value that is not an object, so the next
  // line can fail with the text itself.
  const auto data = nlohmann::json::parse(exported.said, nullptr, false);
  ASSERT_TRUE(data.is_object()) << exported.said;
  EXPECT_EQ(data["name"], "Ann");
  ASSERT_EQ(data["runs"].size(), 1u);
  EXPECT_EQ(data["runs"][0]["score"], BotRun(0).summary.score);
  EXPECT_EQ(data["runs"][0]["recording"]["replay"]["input"], BotRun(0).recording.ToJson()["replay"]["input"]);

  EXPECT_EQ(Admin("player delete " + std::to_string(ann.id)).code, 0);
  const Reply top = Call(port(), "GET", "/v1/boards/leaderboard");
  ASSERT_EQ(top.body["entries"].size(), 1u);
  EXPECT_EQ(top.body["entries"][0]["name"], "Bob");
  EXPECT_EQ(top.body["entries"][0]["rank"], 1);
  for (const char* table : {"runs", "tickets", "bests", "achievements"}) {
    EXPECT_EQ(
        database.Sql(std::string("SELECT count(*) FROM ") + table + " WHERE player_id = " + std::to_string(ann.id)),
        "0")
        << table;
  }
  // A banned player's token is still recognised and gets 403; after a deletion the token belongs
  // to nobody and gets 401.
  EXPECT_EQ(Call(port(), "POST", "/v1/tickets", "", ann.token).status, 401) << "the account is gone";
  EXPECT_EQ(Admin("player delete " + std::to_string(ann.id)).code, 3);
}

// A player's second run sent while their first is being re-played waits its turn: one player never
// holds more than one re-play slot.
TEST_F(OnlineTest, APlayerHoldsOneRePlayAtATime) {
  StartServer({"--review-above", "0"});
  const Player ann = Register(port(), "Ann");
  // Played, if need be, before any ticket is taken. Both tickets are then fetched up front, so the
  // second run can go out the moment the first is seen re-playing.
  const auto& longRun = TenMinuteBotRun();
  const std::string first = TicketFor(port(), ann, longRun.recording.replay.options.seed);
  const std::string second = TicketFor(port(), ann, BotRun(0).recording.replay.options.seed);
  std::thread sending([&] {
    EXPECT_EQ(Call(port(), "POST", "/v1/runs", SubmitBody(longRun, longRun.summary.score, first), ann.token).status,
              201);
  });
  httplib::Client metrics("127.0.0.1", port());
  bool replaying = false;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Waits for the gauge rather than a fixed time: the second run proves something only if it
  // arrives while the first holds the slot, which is also why the first is ten minutes long.
  while (!replaying && std::chrono::steady_clock::now() < giveUp) {
    const auto reply = metrics.Get("/metrics");
    replaying = reply && reply->body.find("flipstep_replays_running 1") != std::string::npos;
  }
  ASSERT_TRUE(replaying);
  const Reply busy =
      Call(port(), "POST", "/v1/runs", SubmitBody(BotRun(0), BotRun(0).summary.score, second), ann.token);
  sending.join();
  EXPECT_EQ(busy.status, 429) << busy.body.dump();
  EXPECT_EQ(busy.body["code"], "replay-busy");
  EXPECT_EQ(busy.retryAfter, "1");
  // The same ticket is accepted now, so the busy answer did not use it up.
  EXPECT_EQ(Call(port(), "POST", "/v1/runs", SubmitBody(BotRun(0), BotRun(0).summary.score, second), ann.token).status,
            201)
      << "its turn once the first is done";
}

// Kept only where they matter: each player's best, the runs under review and the board's first N.
TEST_F(OnlineTest, RetentionKeepsTheRecordingsThatMatterAndLetsTheRestGo) {
  StartServer({"--keep-recordings-top", "1", "--review-above", "110"});
  const Player ann = Register(port(), "Ann");
  for (const size_t i : {0, 1, 2}) ASSERT_EQ(Submit(port(), ann, BotRun(i), BotRun(i).summary.score).status, 201);
  // The join lists only runs that still have a recording, in the order they were submitted.
  const std::string kept = database.Sql(
      "SELECT string_agg(r.score::text || ':' || r.status, ',' ORDER BY r.id) FROM runs r JOIN run_recordings k ON "
      "k.run_id = r.id");
  std::string expected;
  int64_t best = 0;
  // The best public score has to be known before the second pass can tell which recordings stay.
  // Scores of 90, 130 and 100 would give a best of 100 and expect "130:review,100:public": the 90
  // was the best when it came in, but its recording goes once it is beaten. Ann is alone on the
  // board, so her best is also its first place.
  for (const size_t i : {0, 1, 2}) {
    const int score = BotRun(i).summary.score;
    const bool review = score > 110;
    if (!review) best = std::max<int64_t>(best, score);
  }
  for (const size_t i : {0, 1, 2}) {
    const int score = BotRun(i).summary.score;
    const bool review = score > 110;
    if (review || score == best)
      expected += (expected.empty() ? "" : ",") + std::to_string(score) + ":" + (review ? "review" : "public");
  }
  EXPECT_EQ(kept, expected);
  EXPECT_EQ(Rows("runs"), 3) << "the runs themselves stay";
}

}  // namespace
}  // namespace online_test
