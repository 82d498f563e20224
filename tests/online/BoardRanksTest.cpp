/*
 * Checks the ranks, pages and neighbours that Scoreboard gives against a plain sort of the same
 * rows in a real PostgreSQL database. PlayersInOrder fetches the expected order, and
 * ExpectRanksAgree compares slices of it with Scoreboard's answers. This is done once on the
 * starting rows and again after changes made in plain SQL, so the counts have to follow the table
 * even when Scoreboard did not make the change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OnlineFixture.hpp"
#include "platform/server/Migrations.hpp"
#include "platform/server/Scoreboard.hpp"

namespace online_test {
namespace {

using platform::server::PgConnection;
using platform::server::Scoreboard;
using platform::server::Standing;

// The places the counted ranks must agree with: every best sorted the slow way.
constexpr platform::server::Statement kInOrder = {
    "in_order", "SELECT player_id FROM bests WHERE board = $1 ORDER BY score DESC, achieved_at, player_id"};

// The connection must have in_order prepared already. The index in the result is the place counted
// from 0, so index 0 holds rank 1.
std::vector<int64_t> PlayersInOrder(PgConnection& db, const std::string& board) {
  const auto rows = db.Run("in_order", {board});
  std::vector<int64_t> players;
  for (int row = 0; row < rows.rows(); ++row) players.push_back(rows.Int(row, 0));
  return players;
}

// Besides collecting the players it checks that ranks run on without gaps: the list's size before
// each push is the index, so the third standing must have firstRank + 2. Players with equal scores
// therefore still get ranks of their own.
std::vector<int64_t> PlayersOf(const std::vector<Standing>& standings, int64_t firstRank) {
  std::vector<int64_t> players;
  for (const Standing& standing : standings) {
    EXPECT_EQ(standing.rank, firstRank + static_cast<int64_t>(players.size()));
    players.push_back(standing.player);
  }
  return players;
}

// Both ends are held within the list, so a range past the end comes back shorter or empty: of 60
// players, 7 from index 57 are the last 3.
std::vector<int64_t> Slice(const std::vector<int64_t>& all, int64_t from, int64_t count) {
  from = std::clamp<int64_t>(from, 0, static_cast<int64_t>(all.size()));
  const int64_t to = std::min<int64_t>(from + count, static_cast<int64_t>(all.size()));
  return {all.begin() + from, all.begin() + to};
}

// Every place, neighbourhood and page of the board against the sorted bests.
void ExpectRanksAgree(PgConnection& db, const std::string& board) {
  SCOPED_TRACE(board);
  Scoreboard scores(db);
  const std::vector<int64_t> order = PlayersInOrder(db, board);
  ASSERT_EQ(scores.Size(board), static_cast<int64_t>(order.size()));
  for (int64_t place = 0; place < static_cast<int64_t>(order.size()); ++place) {
    const int64_t player = order[place];
    const auto standing = scores.StandingOf(board, player);
    ASSERT_TRUE(standing);
    EXPECT_EQ(standing->rank, place + 1) << "player " << player;
    // Around gives up to three players on either side and the player too. At place 1, from is 0
    // and the count is 1 - 0 + 4 = 5: one above, the player, three below. Near the bottom Slice
    // cuts the rest.
    const int64_t from = std::max<int64_t>(0, place - 3);
    EXPECT_EQ(PlayersOf(scores.Around(board, player, 3), from + 1), Slice(order, from, place - from + 4));
  }
  // Moving one place at a time puts a page border inside ties as well, and the last offset, equal
  // to the size, must give an empty page.
  for (int64_t offset = 0; offset <= static_cast<int64_t>(order.size()); ++offset) {
    EXPECT_EQ(PlayersOf(scores.Top(board, 7, offset), offset + 1), Slice(order, offset, 7)) << "offset " << offset;
  }
}

class BoardRanksTest : public ::testing::Test {
 protected:
  // The migrations come first because the inserts fill the tables they create. Players 35 apart
  // tie on both score and time: 1 and 36 each have score 2 and the instant five steps on, so 1
  // ranks before 36.
  void SetUp() override {
    platform::server::ApplyMigrations(database.url(), platform::server::AllMigrations());
    // 60 players whose scores repeat, reached on the same day, across days and at the very same
    // instant (the player's number decides those), on two boards that must not mix.
    database.Sql(
        "INSERT INTO players (id, name, token_hash) SELECT i, 'P' || i, sha256(i::text::bytea) FROM "
        "generate_series(1, 60) i; INSERT INTO runs (id, player_id, recording_hash, score, seed, run_in_session, "
        "frames, game_version, verified_at, week) SELECT i, i, sha256(('r' || i)::bytea), 0, 0, 1, 0, '1', now(), "
        "current_date FROM generate_series(1, 60) i; INSERT INTO bests SELECT b, i, (i * 7) % 5, "
        "timestamptz '2026-01-05 10:00+00' + ((i * 5) % 7) * interval '10 hours', i FROM generate_series(1, 60) i, "
        "(VALUES ('leaderboard'), ('weekly/2026-01-05')) v(b) WHERE b = 'leaderboard' OR i % 3 = 0");
  }

  // Must stay declared before database, which is built from its path; destruction runs the other
  // way, so the database goes before its folder.
  TempFolder folder;
  Postgres database{folder.path()};
};

TEST_F(BoardRanksTest, CountedRanksPagesAndNeighboursMatchTheBoardSortedWhole) {
  PgConnection db(database.url(), Scoreboard::Statements());
  db.Prepare(kInOrder);
  ExpectRanksAgree(db, "leaderboard");
  ExpectRanksAgree(db, "weekly/2026-01-05");
  // RankOf takes a score. Nobody is above 4, the highest, so it ranks 1; the 12 players holding 4
  // put a score of 3 at rank 13.
  EXPECT_EQ(Scoreboard(db).RankOf(4), 1);
  EXPECT_EQ(Scoreboard(db).RankOf(3), 1 + std::stoll(database.Sql("SELECT count(*) FROM bests WHERE "
                                                                  "board = 'leaderboard' AND score = 4")));
  // PlayerAt counts places from 0, so 60 is one past the last of 60 players.
  EXPECT_FALSE(Scoreboard(db).PlayerAt("leaderboard", 60));
  EXPECT_TRUE(Scoreboard(db).Around("leaderboard", 61, 2).empty()) << "a player with no best has no neighbours";

  // Bests rise (to a tie at the top, on another day), players leave and come, as submissions and an
  // operator's removals do: the counts follow every change.
  database.Sql(
      "UPDATE bests SET score = 9, achieved_at = timestamptz '2026-01-06 08:00+00' WHERE player_id IN (4, 17, 30); "
      "UPDATE bests SET score = score + 1, achieved_at = achieved_at + interval '13 hours' WHERE player_id % 8 = 1; "
      "DELETE FROM bests WHERE player_id IN (2, 9, 33); "
      "INSERT INTO bests SELECT 'weekly/2026-01-05', i, 2, timestamptz '2026-01-05 10:00+00', i FROM "
      "generate_series(1, 60) i WHERE i % 3 = 1");
  // The leaderboard is down to 57 players and the weekly board has 20 - 2 + 20 = 38, as player 2
  // was never on it.
  ExpectRanksAgree(db, "leaderboard");
  ExpectRanksAgree(db, "weekly/2026-01-05");
}

}  // namespace
}  // namespace online_test
