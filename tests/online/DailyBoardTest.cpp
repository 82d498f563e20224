/*
 * Follows the daily board over midnight UTC on a running server whose clock is read from a file
 * the test rewrites. Two players draw daily tickets, send bot runs on them, and the replies and
 * boards are checked on both days. The order of steps matters: a player's first ticket of a day is
 * the attempt and a later one is practice, and each SetClock decides which day the requests after
 * it fall in.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "OnlineFixture.hpp"

namespace online_test {
namespace {

class DailyBoardTest : public OnlineTest {
 protected:
  // The stream is a temporary that closes at the end of the statement, so the new time is in the
  // file before the next request is sent.
  void SetClock(long long seconds) { std::ofstream(clock) << seconds; }
  Reply DailyTicket(const Player& player) {
    return Call(port(), "POST", "/v1/tickets", R"({"kind": "daily"})", player.token);
  }
  // A bot run sent on the daily ticket, which the test fits to the run's seed as if it were the day's.
  Reply SubmitOn(const Reply& ticket, const Player& player, size_t run) {
    const std::string id = ticket.body.value("ticket", "");
    FitTicket(id, BotRun(run).recording.replay.options.seed);
    return Call(port(), "POST", "/v1/runs", SubmitBody(BotRun(run), BotRun(run).summary.score, id), player.token);
  }

  // Built from folder, which belongs to the base class and so exists by the time this member is
  // initialised.
  std::filesystem::path clock = folder.path() / "clock";
};

TEST_F(DailyBoardTest, EveryoneSharesTheDaysSeedOnceAndTheBoardTurnsOverAtMidnight) {
  // Ten minutes before midnight: 1704757800 + 600 = 1704758400, the bound the ticket's expiry is
  // held to below. The file is written before the server starts with it.
  SetClock(1704757800);  // Monday 2024-01-08 23:50 UTC
  StartServer({"--clock-file", clock.string()});
  const Player ann = Register(port(), "Ann");
  const Player bob = Register(port(), "Bob");

  const Reply annsAttempt = DailyTicket(ann);
  ASSERT_EQ(annsAttempt.status, 201) << annsAttempt.body.dump();
  EXPECT_EQ(annsAttempt.body["kind"], "daily");
  EXPECT_EQ(annsAttempt.body["day"], "2024-01-08");
  EXPECT_EQ(annsAttempt.body["practice"], false);
  EXPECT_LE(annsAttempt.body["expiresAt"].get<int64_t>(), 1704758400) << "a day's run starts on its day";
  // Ann's second ticket is practice while Bob's first is not, so attempts are counted per player,
  // not per day.
  const Reply annsPractice = DailyTicket(ann);
  const Reply bobsAttempt = DailyTicket(bob);
  EXPECT_EQ(annsPractice.body["practice"], true) << "the seed is known once played";
  EXPECT_EQ(bobsAttempt.body["practice"], false);
  EXPECT_EQ(annsPractice.body["seed"], annsAttempt.body["seed"]);
  EXPECT_EQ(bobsAttempt.body["seed"], annsAttempt.body["seed"]) << "one seed a day for everyone";
  EXPECT_EQ(Call(port(), "POST", "/v1/tickets", R"({"kind": "weekly"})", ann.token).status, 400);

  SetClock(1704758100);  // 23:55
  const Reply annsRun = SubmitOn(annsAttempt, ann, 0);
  ASSERT_EQ(annsRun.status, 201) << annsRun.body.dump();
  EXPECT_EQ(annsRun.body["daily"]["day"], "2024-01-08");
  EXPECT_EQ(annsRun.body["daily"]["rank"], 1);
  EXPECT_EQ(PlayersOn(), 0) << "a daily run ranks on its day's board only";
  // Practice shares the day's seed, but its run is turned away when it is sent.
  EXPECT_EQ(SubmitOn(annsPractice, ann, 1).body.value("code", ""), "daily-practice");

  SetClock(1704759000);  // Tuesday 2024-01-09 00:10 UTC: yesterday's seed is refused for today's board
  // Bob drew this ticket at 23:50 and never used it, so what is refused is its day, not a second
  // use.
  EXPECT_EQ(SubmitOn(bobsAttempt, bob, 2).status, 410);
  const Reply bobsToday = DailyTicket(bob);
  EXPECT_EQ(bobsToday.body["day"], "2024-01-09");
  EXPECT_EQ(bobsToday.body["practice"], false) << "a new day, a new attempt";
  EXPECT_NE(bobsToday.body["seed"], annsAttempt.body["seed"]);
  ASSERT_EQ(SubmitOn(bobsToday, bob, 2).status, 201);

  // Without a day the route answers with today's board. A single entry on each board also shows
  // that Bob's late run reached neither.
  const Reply today = Call(port(), "GET", "/v1/boards/daily");
  const Reply yesterday = Call(port(), "GET", "/v1/boards/daily?day=2024-01-08");
  EXPECT_EQ(today.body["board"], "daily/2024-01-09");
  ASSERT_EQ(today.body["entries"].size(), 1u);
  EXPECT_EQ(today.body["entries"][0]["name"], "Bob");
  ASSERT_EQ(yesterday.body["entries"].size(), 1u);
  EXPECT_EQ(yesterday.body["entries"][0]["name"], "Ann");
  EXPECT_EQ(Call(port(), "GET", "/v1/boards/daily/players/" + std::to_string(ann.id) + "?day=2024-01-08").body["rank"],
            1);
  // February 2024 has 29 days, so this is well formed but no real date, and is answered as not
  // found.
  EXPECT_EQ(Call(port(), "GET", "/v1/boards/daily?day=2024-02-30").status, 404);
}

}  // namespace
}  // namespace online_test
