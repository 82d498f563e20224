/*
 * Reads and writes players, tickets, runs and boards in PostgreSQL through one table of named SQL
 * statements; the methods send values as text parameters by position and turn result rows back
 * into structs. A board is ordered by score from the top, then by the time it was reached, then by
 * player id, and the statements that rank, page and look up places have to agree on that order.
 * Deep pages start from a key (score, time, player) that is found from per-score and per-day
 * counts. Storing a run and reading the places it leads to go out as one batch, whose rows are
 * picked apart by position. Some methods open their own transaction, while Rename and RebuildBests
 * run several statements on the connection as they find it.
 */
#include "platform/server/Scoreboard.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/storage/Gzip.hpp"
#include "platform/server/Clock.hpp"
#include "platform/server/PgBytes.hpp"
#include "platform/session/RunRecording.hpp"

namespace platform::server {
namespace {

// Far above any recording the server takes (it takes 8 MiB at most).
constexpr size_t kMaxUnpackedRecording = 16 * 1024 * 1024;

// A player's place: 1 + those ahead, by score and then by who reached it first. Those ahead are
// summed from the per-score and per-day counts; only the players who reached the same score on the
// same day, a little earlier, are counted one by one.
constexpr const char* kStanding =
    "SELECT 1 + coalesce((SELECT sum(s.players) FROM board_scores s WHERE s.board = b.board AND s.score > b.score), "
    "0) + coalesce((SELECT sum(h.players) FROM board_days h WHERE h.board = b.board AND h.score = b.score AND "
    "h.day < rank_day(b.achieved_at)), 0) + (SELECT count(*) FROM bests o WHERE o.board = b.board AND o.score = "
    "b.score AND o.achieved_at >= to_timestamp(rank_day(b.achieved_at) * 86400) AND (o.achieved_at, o.player_id) < "
    "(b.achieved_at, b.player_id)), b.player_id, p.name, b.score FROM bests b JOIN players p ON p.id = b.player_id "
    "WHERE b.board = $1 AND b.player_id = $2";

// The place a score (a statement's parameter) would take on the all-time board now.
std::string PlaceOfScore(const char* score) {
  // The argument is pasted into the SQL as it stands, so it has to be a parameter such as "$3" and
  // not a value from a request. Players with strictly higher scores are counted, so a tie gives
  // the place of the first of the equals: with 2 players at 50 and 3 at 40, a score of 40 gives 1
  // + 2 = 3.
  return std::string(
             "(SELECT 1 + coalesce(sum(players), 0) FROM board_scores WHERE board = 'leaderboard' AND score > ") +
         score + ")";
}

// Pages are read from a place on the board (a score, when it was reached and by whom) onwards or
// backwards, by index ranges: those at that score first, then those above or below it.
std::vector<Standing> StandingsFrom(const PgResult& rows, int64_t firstRank) {
  // Ranks are numbered on from firstRank in row order, so the rows must come in board order;
  // players on the same score still get different ranks. The columns read are player id, name and
  // score.
  std::vector<Standing> standings;
  for (int row = 0; row < rows.rows(); ++row) {
    standings.push_back({firstRank + row, rows.Int(row, 0), rows.Text(row, 1), rows.Int(row, 2)});
  }
  return standings;
}

// Unlike StandingsFrom, the rank is the row's own first column, as kStanding computes it. No row
// means that the player has no best on that board.
std::optional<Standing> StandingFrom(const PgResult& row) {
  if (row.rows() == 0) return std::nullopt;
  return Standing{row.Int(0, 0), row.Int(0, 1), row.Text(0, 2), row.Int(0, 3)};
}

std::vector<std::string> NamesIn(const PgResult& rows) {
  std::vector<std::string> names;
  for (int row = 0; row < rows.rows(); ++row) names.push_back(rows.Text(row, 0));
  return names;
}

}  // namespace

// The list is built on the first call and shared from then on; C++ makes that first construction
// run once even when threads arrive together. Callers name a statement by its string and give its
// parameters by position, so a change to a statement's name, its $ numbers or its selected columns
// has to be made in the method that uses it too.
const std::vector<Statement>& Scoreboard::Statements() {
  // A run on an open ticket, its recording, its bests on the boards $19 and its achievement, in one
  // statement: a run sent twice at once is kept once, as the other waits on its ticket's row in
  // runs and then finds it taken. A run held for review ($11; a leap past the player's best of 30 or
  // more by more than $20 times; an offline ticket's run landing in the first $21) raises no best
  // and unlocks nothing yet. The review looks at the boards as they stood before the run.
  static const std::string keepRun =
      "WITH held AS (SELECT $11::boolean OR ($20::float8 > 0 AND coalesce(best, 0) >= 30 AND $3::integer > $20 * best) "
      "OR ($10::boolean AND " +
      PlaceOfScore("$3") +
      " <= $21::bigint) AS review FROM (SELECT (SELECT score FROM bests WHERE "
      "board = 'leaderboard' AND player_id = $1::bigint) AS best) mine), "
      "kept AS (INSERT INTO runs (player_id, recording_hash, score, seed, run_in_session, frames, game_version, "
      "verified_at, week, ticket_id, offline, status, achievement, gestures, reactions, reaction_min_ms, "
      "reaction_median_ms, daily) SELECT $1, $2::bytea, $3, $4::numeric, 1, $5::bigint, $6::text, "
      "$7::timestamptz, $8::date, $9::text, $10, CASE WHEN review THEN 'review' ELSE 'public' END, $12::text, "
      "$13::integer, $14::integer, $15::integer, $16::integer, $17::date FROM held WHERE EXISTS (SELECT 1 FROM "
      "tickets WHERE id = $9 AND used_at IS NULL) ON CONFLICT DO NOTHING RETURNING id, status), "
      "used AS (UPDATE tickets SET used_at = $7 FROM kept WHERE tickets.id = $9), "
      "recording AS (INSERT INTO run_recordings (run_id, packed) SELECT id, $18::bytea FROM kept), "
      "raised AS (INSERT INTO bests (board, player_id, score, achieved_at, run_id) SELECT board, $1, $3, $7, id FROM "
      "kept, unnest($19::text[]) AS board WHERE status = 'public' ON CONFLICT (board, player_id) DO UPDATE SET score = "
      "EXCLUDED.score, achieved_at = EXCLUDED.achieved_at, run_id = EXCLUDED.run_id WHERE EXCLUDED.score > "
      "bests.score), "
      "unlocked AS (INSERT INTO achievements (player_id, name, unlocked_at, run_id) SELECT $1, $12, $7, id FROM kept "
      "WHERE status = 'public' AND $12 IS NOT NULL ON CONFLICT (player_id, name) DO NOTHING) "
      "SELECT status = 'review' FROM kept";
  // Built from the same expression as the offline check in keep_run, so the rank reported for a
  // score and the rank that check uses follow one rule.
  static const std::string rankOf = "SELECT " + PlaceOfScore("$1");
  // Several statements do a check and a write in one step, and the result tells which way it went.
  // "recover" swaps both hashes in the update that matches the old code, "tell_taken_off" marks
  // the rows it returns, and "issue_daily_attempt" returns no row when the player already has that
  // day's attempt. That last one needs a unique index on (player_id, daily) with the same WHERE
  // condition, or PostgreSQL rejects its ON CONFLICT clause. "rebuild_bests" spells out the board
  // names 'leaderboard', 'weekly/' and 'daily/' plus the date, which have to equal the names
  // KeepCall uses.
  static const std::vector<Statement> statements = {
      {"register",
       "INSERT INTO players (name, name_skeleton, token_hash, recovery_hash) VALUES ($1, $2, $3, $4) RETURNING id"},
      {"lock_skeleton", "SELECT pg_advisory_xact_lock(hashtext($1))"},
      {"skeleton_taken", "SELECT 1 FROM players WHERE name_skeleton = $1 AND id <> $2 LIMIT 1"},
      {"recover", "UPDATE players SET token_hash = $2, recovery_hash = $3 WHERE recovery_hash = $1 RETURNING id, name"},
      {"account", "SELECT token_hash, banned_at IS NOT NULL FROM players WHERE id = $1"},
      {"rename", "UPDATE players SET name = $2, name_skeleton = $3 WHERE id = $1"},
      {"run_owner", "SELECT player_id FROM runs WHERE recording_hash = $1"},
      {"choose_daily_seed", "INSERT INTO daily_seeds (day, seed) VALUES ($1, $2) ON CONFLICT (day) DO NOTHING"},
      {"daily_seed", "SELECT seed FROM daily_seeds WHERE day = $1"},
      {"issue_daily_attempt",
       "INSERT INTO tickets (id, player_id, seed, rules, issued_at, expires_at, daily) VALUES ($1, $2, $3, $4, $5, "
       "$6, $7) ON CONFLICT (player_id, daily) WHERE daily IS NOT NULL AND NOT practice DO NOTHING RETURNING id"},
      {"issue_daily_practice",
       "INSERT INTO tickets (id, player_id, seed, rules, issued_at, expires_at, daily, practice) VALUES ($1, $2, $3, "
       "$4, $5, $6, $7, true)"},
      // The player's oldest open tickets end as the new one is kept, $7 of them staying open beside it.
      {"issue_ticket",
       "WITH withdrawn AS (UPDATE tickets SET expires_at = $5 WHERE id IN (SELECT id FROM tickets WHERE player_id = "
       "$2 AND used_at IS NULL AND expires_at > $5 AND daily IS NULL ORDER BY issued_at DESC OFFSET $7)) INSERT INTO "
       "tickets (id, player_id, seed, rules, issued_at, expires_at) VALUES ($1, $2, $3, $4, $5, $6)"},
      {"ticket",
       "SELECT player_id, seed, rules, floor(extract(epoch FROM issued_at))::bigint, "
       "floor(extract(epoch FROM expires_at))::bigint, used_at IS NOT NULL, coalesce(to_char(daily, 'YYYY-MM-DD'), "
       "''), practice FROM tickets WHERE id = $1"},
      {"keep_run", keepRun},
      {"rank_of", rankOf},
      {"under_review", "SELECT count(*) FROM runs WHERE player_id = $1 AND status = 'review'"},
      {"tell_taken_off", "UPDATE runs SET told = true WHERE player_id = $1 AND NOT told RETURNING id, score, status"},
      {"public_recording",
       "SELECT k.packed, r.game_version FROM runs r JOIN run_recordings k ON k.run_id = r.id "
       "JOIN players p ON p.id = r.player_id WHERE r.id = $1 AND r.status = 'public' AND p.banned_at IS NULL"},
      {"best_run",
       "SELECT b.run_id, b.score, p.name FROM bests b JOIN players p ON p.id = b.player_id WHERE b.board = $1 AND "
       "b.player_id = $2"},
      {"forget_recordings",
       "DELETE FROM run_recordings k USING runs r WHERE k.run_id = r.id AND r.player_id = $1 AND r.status <> "
       "'review' AND r.id NOT IN (SELECT run_id FROM bests WHERE player_id = $1) AND r.id NOT IN (SELECT run_id "
       "FROM bests WHERE board = 'leaderboard' ORDER BY score DESC, achieved_at, player_id LIMIT $2)"},
      {"drop_bests", "DELETE FROM bests WHERE player_id = $1"},
      {"rebuild_bests",
       "INSERT INTO bests (board, player_id, score, achieved_at, run_id) SELECT DISTINCT ON (board) board, "
       "player_id, score, verified_at, id FROM (SELECT 'leaderboard' AS board, player_id, score, verified_at, id "
       "FROM runs WHERE player_id = $1 AND status = 'public' AND daily IS NULL UNION ALL SELECT 'weekly/' || "
       "to_char(week, 'YYYY-MM-DD'), player_id, score, verified_at, id FROM runs WHERE player_id = $1 AND status = "
       "'public' AND daily IS NULL UNION ALL SELECT 'daily/' || to_char(daily, 'YYYY-MM-DD'), player_id, score, "
       "verified_at, id FROM runs WHERE player_id = $1 AND status = 'public' AND daily IS NOT NULL) "
       "AS mine WHERE NOT EXISTS (SELECT 1 FROM players WHERE id = $1 AND banned_at IS NOT NULL) "
       "ORDER BY board, score DESC, verified_at, id"},
      {"top",
       "SELECT b.player_id, p.name, b.score FROM bests b JOIN players p ON p.id = b.player_id WHERE b.board = $1 "
       "ORDER BY b.score DESC, b.achieved_at, b.player_id LIMIT $2"},
      {"board_size", "SELECT coalesce(sum(players), 0) FROM board_scores WHERE board = $1"},
      {"standing", kStanding},
      {"best_key", "SELECT score, achieved_at, player_id FROM bests WHERE board = $1 AND player_id = $2"},
      {"ahead_tied",
       "SELECT b.player_id, p.name, b.score FROM bests b JOIN players p ON p.id = b.player_id WHERE b.board = $1 AND "
       "b.score = $2 AND (b.achieved_at, b.player_id) < ($3::timestamptz, "
       "$4::bigint) ORDER BY b.achieved_at DESC, b.player_id DESC LIMIT $5"},
      {"ahead_above",
       "SELECT b.player_id, p.name, b.score FROM bests b JOIN players p ON p.id = b.player_id WHERE b.board = $1 AND "
       "b.score > $2 ORDER BY b.score, b.achieved_at DESC, b.player_id DESC "
       "LIMIT $3"},
      {"from_tied",
       "SELECT b.player_id, p.name, b.score FROM bests b JOIN players p ON p.id = b.player_id WHERE b.board = $1 AND "
       "b.score = $2 AND (b.achieved_at, b.player_id) >= ($3::timestamptz, "
       "$4::bigint) ORDER BY b.achieved_at, b.player_id LIMIT $5"},
      {"from_below",
       "SELECT b.player_id, p.name, b.score FROM bests b JOIN players p ON p.id = b.player_id WHERE b.board = $1 AND "
       "b.score < $2 ORDER BY b.score DESC, b.achieved_at, b.player_id LIMIT "
       "$3"},
      // The player at a place ($2 from 0): its score from the per-score counts, its day at that
      // score from the per-day counts, then a short read within the day.
      {"score_at",
       "SELECT score, ahead FROM (SELECT score, players, sum(players) OVER (ORDER BY score DESC) - players AS ahead "
       "FROM board_scores WHERE board = $1) c WHERE ahead <= $2 AND $2 < ahead + players"},
      {"day_at",
       "SELECT day, ahead FROM (SELECT day, players, sum(players) OVER (ORDER BY day) - players AS ahead FROM "
       "board_days WHERE board = $1 AND score = $2) c WHERE ahead <= $3 AND $3 < ahead + players"},
      {"key_at",
       "SELECT score, achieved_at, player_id FROM bests WHERE board = $1 AND score = $2 AND achieved_at >= "
       "to_timestamp($3::bigint * 86400) ORDER BY achieved_at, player_id OFFSET $4 LIMIT 1"},
      {"achievements", "SELECT name FROM achievements WHERE player_id = $1 ORDER BY unlocked_at, name"},
  };
  return statements;
}

// Gives the new player's id, or nothing when another player's name has the same skeleton; nothing
// has been inserted by then. The advisory lock lasts until the transaction ends, so it covers both
// the check and the insert.
std::optional<int64_t> Scoreboard::Register(const std::string& name, const std::string& skeleton,
                                            const Sha256& tokenHash, const Sha256& recoveryHash) {
  Transaction transaction(db_);
  // Two players asking for look-alike names at once: one waits for the other.
  db_.Run("lock_skeleton", {skeleton});
  // The new player has no id yet, so 0 is passed as the player to leave out of the check.
  if (NameTaken(skeleton, 0)) return std::nullopt;
  const int64_t player = db_.Run("register", {name, skeleton, ByteaOf(tokenHash), ByteaOf(recoveryHash)}).Int(0, 0);
  // The commit makes the new row visible and releases the skeleton's lock. Were the lock released
  // earlier, a waiting registration could check the name before this row can be seen.
  transaction.Commit();
  return player;
}

// `exceptPlayer` is left out so that players may take a name with the same skeleton as their own.
// The answer can be out of date at once unless the caller holds the skeleton's lock, as Register
// and Rename do.
bool Scoreboard::NameTaken(const std::string& skeleton, int64_t exceptPlayer) {
  return db_.Run("skeleton_taken", {skeleton, std::to_string(exceptPlayer)}).rows() > 0;
}

// One UPDATE finds the account by its old recovery hash and replaces both hashes, so a used code
// no longer matches a row and the previous token's hash is gone. Gives the player's id and name,
// or nothing for an unknown code.
std::optional<std::pair<int64_t, std::string>> Scoreboard::Recover(const Sha256& recoveryHash, const Sha256& tokenHash,
                                                                   const Sha256& newRecoveryHash) {
  const PgResult row = db_.Run("recover", {ByteaOf(recoveryHash), ByteaOf(tokenHash), ByteaOf(newRecoveryHash)});
  if (row.rows() == 0) return std::nullopt;
  return std::pair{row.Int(0, 0), row.Text(0, 1)};
}

std::optional<Account> Scoreboard::Authenticate(const PlayerToken& token) {
  return AccountFrom(token, db_.Run("account", {std::to_string(token.player)}));
}

// Account and ticket are read in one batch, so the ticket is looked up even when the token turns
// out to be wrong. The two are returned side by side without being compared; the ticket's own
// player id is there for the caller to check against the account.
Claim Scoreboard::ClaimOf(const PlayerToken& token, const std::string& ticket) {
  const std::vector<Call> calls = {{"account", {std::to_string(token.player)}}, {"ticket", {ticket}}};
  const std::vector<PgResult> rows = db_.RunTogether(calls);
  // Results stand in the order of the calls: the account first, then the ticket.
  return Claim{AccountFrom(token, rows[0]), TicketFrom(rows[1])};
}

// Shared by Authenticate and ClaimOf, which fetch the "account" row in different ways. An unknown
// player, an unreadable stored hash and a wrong token all give nothing, so the caller cannot tell
// them apart.
std::optional<Account> Scoreboard::AccountFrom(const PlayerToken& token, const PgResult& row) {
  if (row.rows() == 0) {
    // The same work as for a known player, so an unknown id takes no less time to refuse.
    (void)token.Matches(Sha256{});
    return std::nullopt;
  }
  const auto stored = Sha256OfBytea(row.Text(0, 0));
  if (!stored || !token.Matches(*stored)) return std::nullopt;
  // PostgreSQL writes a boolean as "t" or "f" in text. A banned player with the right token is
  // still returned, with the flag set, so the caller can refuse a ban differently from a bad
  // token.
  return Account{token.player, row.Text(0, 1) == "t"};
}

// Needs a transaction opened by the caller: the advisory lock ends with its transaction, and
// without one it would be gone before the check and the update run. False means that another
// player has the skeleton and the name is unchanged.
bool Scoreboard::Rename(int64_t player, const std::string& name, const std::string& skeleton) {
  db_.Run("lock_skeleton", {skeleton});
  if (NameTaken(skeleton, player)) return false;
  db_.Run("rename", {std::to_string(player), name, skeleton});
  return true;
}

// Looks in runs, whose rows stay when ForgetRecordings deletes the recordings, so an old recording
// is still recognised by its hash.
std::optional<int64_t> Scoreboard::OwnerOf(const Sha256& recordingHash) {
  const PgResult row = db_.Run("run_owner", {ByteaOf(recordingHash)});
  if (row.rows() == 0) return std::nullopt;
  return row.Int(0, 0);
}

// The new ticket counts towards maxOpen, so one fewer may stay open beside it: with maxOpen 3, the
// statement skips the 2 newest open tickets and ends the others by setting their expiry to the new
// ticket's issue time. Daily tickets are neither counted nor ended. A maxOpen of 0 or less is
// raised to an offset of 0, since PostgreSQL rejects a negative OFFSET; the new ticket is issued
// all the same.
void Scoreboard::IssueTicket(const std::string& id, int64_t player, uint64_t seed, const std::string& rules,
                             std::chrono::system_clock::time_point issued,
                             std::chrono::system_clock::time_point expires, int maxOpen) {
  db_.Run("issue_ticket", {id, std::to_string(player), std::to_string(seed), rules, TimestampOf(issued),
                           TimestampOf(expires), std::to_string(std::max(0, maxOpen - 1))});
}

// The first request of a day fixes that day's seed; on later ones newSeed is dropped by the
// conflict clause. The player's first ticket for the day is the attempt, and further ones are
// marked as practice on the same seed.
DailyTicket Scoreboard::IssueDailyTicket(const std::string& id, int64_t player, const std::string& day,
                                         uint64_t newSeed, const std::string& rules,
                                         std::chrono::system_clock::time_point issued,
                                         std::chrono::system_clock::time_point expires) {
  Transaction transaction(db_);
  db_.Run("choose_daily_seed", {day, std::to_string(newSeed)});
  // Read back in a statement of its own, because the insert does nothing when the day already has
  // a seed. After that insert the day has a row, whoever wrote it.
  const std::string seed = db_.Run("daily_seed", {day}).Text(0, 0);
  const std::vector<std::optional<std::string>> values = {
      id, std::to_string(player), seed, rules, TimestampOf(issued), TimestampOf(expires), day};
  // No returned row means the attempt was issued before, whether or not it was ever played. The
  // practice statement takes the same seven values in the same order, so the id and times can be
  // reused: the refused insert stored nothing.
  const bool practice = db_.Run("issue_daily_attempt", values).rows() == 0;
  if (practice) db_.Run("issue_daily_practice", values);
  transaction.Commit();
  return {std::stoull(seed), practice};
}

std::optional<TicketRow> Scoreboard::FindTicket(const std::string& id) { return TicketFrom(db_.Run("ticket", {id})); }

// The columns follow the select list of "ticket". Both times are whole seconds since 1970, rounded
// down, and `daily` is empty for an ordinary ticket because the statement turns its null into an
// empty string.
std::optional<TicketRow> Scoreboard::TicketFrom(const PgResult& row) {
  if (row.rows() == 0) return std::nullopt;
  return TicketRow{.player = row.Int(0, 0),
                   .seed = static_cast<uint64_t>(row.Int(0, 1)),
                   .rules = row.Text(0, 2),
                   .issuedAt = row.Int(0, 3),
                   .expiresAt = row.Int(0, 4),
                   .used = row.Text(0, 5) == "t",
                   .daily = row.Text(0, 6),
                   .practice = row.Text(0, 7) == "t"};
}

// Gives nothing when keep_run stored no run: the ticket is unknown or already used, or the new row
// conflicts with one in runs. The recording, the bests, the achievement and the ticket's used mark
// all draw on the kept row, so none of them is written then either.
std::optional<KeptRun> Scoreboard::KeepAndPlace(const VerifiedRun& run, bool held, const ReviewRules& rules,
                                                const std::vector<std::string>& boards) {
  // The keep call goes first, so that the standings after it count the run just kept; PlacesFrom
  // is then given the rows without this first one.
  std::vector<Call> calls = {KeepCall(run, held, rules)};
  AddPlaceCalls(calls, run.player, boards);
  const std::vector<PgResult> rows = db_.RunTogether(calls);
  if (rows[0].rows() == 0) return std::nullopt;
  return KeptRun{rows[0].Text(0, 0) == "t", PlacesFrom(std::span(rows).subspan(1), boards.size())};
}

// Builds the 21 parameters of keep_run in the order of its $ numbers. Both the caller's `held` and
// the statement's own rules can send a run to review.
Call Scoreboard::KeepCall(const VerifiedRun& run, bool held, const ReviewRules& rules) {
  // A measurement that is missing is stored as NULL, which keeps it apart from a measured 0.
  const auto optional = [](const std::optional<int>& value) {
    return value ? std::optional<std::string>(std::to_string(*value)) : std::nullopt;
  };
  const std::string week = WeekOf(run.verifiedAt);
  // A PostgreSQL array literal, which the statement unnests into one best per board. A daily run
  // counts on its day's board alone and any other run on the all-time and weekly boards, the same
  // split that "rebuild_bests" makes; a difference here would let a rebuild move runs between
  // boards.
  const std::string boards = run.daily.empty() ? "{\"" + std::string(kAllTime) + "\",\"" + WeeklyBoard(week) + "\"}"
                                               : "{\"" + DailyBoard(run.daily) + "\"}";
  // The last two values set the review rules. With a jump of 3 and a best of 40, a score of 120
  // passes and 121 is held; a best of 29 never triggers the rule, and a jump of 0 turns it off.
  // With a top of 10, an offline run that would take place 10 or better is held; a top of 0 holds
  // none, as places start at 1.
  return Call{"keep_run",
              {std::to_string(run.player),
               ByteaOf(run.recordingHash),
               std::to_string(run.score),
               std::to_string(run.seed),
               std::to_string(run.frames),
               run.rules,
               TimestampOf(run.verifiedAt),
               week,
               run.ticket,
               run.offline ? "true" : "false",
               held ? "true" : "false",
               run.achievement.empty() ? std::nullopt : std::optional<std::string>(run.achievement),
               std::to_string(run.gestures),
               std::to_string(run.reactions),
               optional(run.reactionMinMs),
               optional(run.reactionMedianMs),
               run.daily.empty() ? std::nullopt : std::optional<std::string>(run.daily),
               PgBytea(run.packedRecording),
               boards,
               std::to_string(rules.jump),
               std::to_string(rules.top)}};
}

int64_t Scoreboard::RankOf(int64_t score) { return db_.Run("rank_of", {std::to_string(score)}).Int(0, 0); }

int Scoreboard::UnderReview(int64_t player) {
  return static_cast<int>(db_.Run("under_review", {std::to_string(player)}).Int(0, 0));
}

// Reading the news uses it up: the UPDATE marks the rows as told while returning them, so a later
// call does not give them again even if this answer never reached the player. The rows come in no
// set order.
std::vector<RunNews> Scoreboard::TellTakenOff(int64_t player) {
  const PgResult rows = db_.Run("tell_taken_off", {std::to_string(player)});
  std::vector<RunNews> news;
  for (int row = 0; row < rows.rows(); ++row) news.push_back({rows.Int(row, 0), rows.Int(row, 1), rows.Text(row, 2)});
  return news;
}

// Gives the recording and the game version it was played on. An unknown run, one that is not
// public, a banned owner, a deleted recording and one that cannot be unpacked all give nothing
// alike.
std::optional<std::pair<std::string, std::string>> Scoreboard::PublicRecording(int64_t run) {
  const PgResult row = db_.Run("public_recording", {std::to_string(run)});
  if (row.rows() == 0) return std::nullopt;
  auto recording = UnpackedRecording(row.Text(0, 0));
  if (!recording) return std::nullopt;
  return std::pair{std::move(*recording), row.Text(0, 1)};
}

// The run named here still has its recording after ForgetRecordings, which spares the runs that a
// player's bests point at.
std::optional<PlaceRun> Scoreboard::BestRun(const std::string& board, int64_t player) {
  const PgResult row = db_.Run("best_run", {board, std::to_string(player)});
  if (row.rows() == 0) return std::nullopt;
  return PlaceRun{row.Int(0, 0), row.Int(0, 1), row.Text(0, 2)};
}

// Undoes the layers in turn: the bytea text to bytes, gzip to text, then the recording out of the
// submission around it. A failure in the first two gives nothing, while text of another shape is
// still returned.
std::optional<std::string> Scoreboard::UnpackedRecording(const std::string& bytea) {
  const auto packed = BytesOfPgBytea(bytea);
  if (!packed) return std::nullopt;
  // The limit bounds the memory that a small packed body can unfold to.
  auto unpacked = engine::Gunzip(*packed, kMaxUnpackedRecording);
  if (!std::holds_alternative<std::string>(unpacked)) return std::nullopt;
  std::string& text = std::get<std::string>(unpacked);
  // Parsing with exceptions off gives a discarded value for bad JSON, and is_object() is false for
  // that, so such text takes the same way out as JSON without a "recording" and is returned as it
  // was stored. The move is needed because `text` is a reference into the variant and would
  // otherwise be copied.
  const auto submission = nlohmann::json::parse(text, nullptr, false);
  if (!submission.is_object() || !submission.contains("recording")) return std::move(text);
  // Written out with its replay as JSON, for the operator's eyes and the watchers.
  const auto recording = session::RunRecording::Parse(submission["recording"]);
  if (const auto* read = std::get_if<session::RunRecording>(&recording)) return read->ToJson().dump();
  // A recording that RunRecording cannot read is handed on as the JSON it came as.
  return submission["recording"].dump();
}

// Deletes recordings but leaves their rows in runs, so scores and hashes remain. Runs waiting for
// review keep theirs, since the recording is what a review has to look at.
void Scoreboard::ForgetRecordings(int64_t player, int64_t top) {
  db_.Run("forget_recordings", {std::to_string(player), std::to_string(top)});
}

// The old bests must go first, because the insert has no conflict clause and bests holds one row
// per board and player. Between the two statements the player is on no board, so the caller needs
// a transaction around them to hide that from readers. Equal scores go to the run verified first,
// and a banned player ends with no bests.
void Scoreboard::RebuildBests(int64_t player) {
  const std::string who = std::to_string(player);
  db_.Run("drop_bests", {who});
  db_.Run("rebuild_bests", {who});
}

// The first page is read straight from the top. A later one finds the key of its first player and
// reads on from there, instead of walking past the skipped rows: offset 50 looks up place 50,
// counted from 0, and its ranks start at 51. An offset past the end gives an empty page.
std::vector<Standing> Scoreboard::Top(const std::string& board, int64_t limit, int64_t offset) {
  if (offset == 0) return StandingsFrom(db_.Run("top", {board, std::to_string(limit)}), 1);
  const auto first = KeyAt(board, offset);
  if (!first) return {};
  return From(board, *first, limit, offset + 1);
}

// `place` counts from 0, so 0 is the leader and a rank of 51 is place 50.
std::optional<int64_t> Scoreboard::PlayerAt(const std::string& board, int64_t place) {
  const auto key = KeyAt(board, place);
  if (!key) return std::nullopt;
  return std::stoll(key->player);
}

// Narrows the place down by score, then by day, then by row. Say 2 players have 90 and 5 have 80,
// 3 of them on day 10 and 2 on day 11. Place 5 falls in score 80 with 2 ahead, leaving 3 at that
// score; that falls in day 11 with 3 ahead, leaving 0, the first player of that day. The last read
// therefore skips at most a day's worth of one score.
std::optional<Scoreboard::Key> Scoreboard::KeyAt(const std::string& board, int64_t place) {
  const PgResult score = db_.Run("score_at", {board, std::to_string(place)});
  if (score.rows() == 0) return std::nullopt;
  const int64_t atScore = place - score.Int(0, 1);
  const PgResult day = db_.Run("day_at", {board, score.Text(0, 0), std::to_string(atScore)});
  // The counts and the row come from separate statements, so the board may change between them; a
  // day or row that is no longer found gives no key.
  if (day.rows() == 0) return std::nullopt;
  const std::string inDay = std::to_string(atScore - day.Int(0, 1));
  return KeyFrom(db_.Run("key_at", {board, score.Text(0, 0), day.Text(0, 0), inDay}));
}

// The values stay as PostgreSQL's own text, so the time goes back into the tie comparisons with
// all its digits. Rounding it could skip or repeat players who reached the same score close
// together.
std::optional<Scoreboard::Key> Scoreboard::KeyFrom(const PgResult& row) {
  if (row.rows() == 0) return std::nullopt;
  return Key{row.Text(0, 0), row.Text(0, 1), row.Text(0, 2)};
}

// Reads up to `count` players, starting with the key's own, as "from_tied" compares with >=.
// Players tied on the key's score come first, then lower scores fill what is left.
std::vector<Standing> Scoreboard::From(const std::string& board, const Key& key, int64_t count, int64_t firstRank) {
  const std::string limit = std::to_string(count);
  std::vector<Standing> page =
      StandingsFrom(db_.Run("from_tied", {board, key.score, key.at, key.player, limit}), firstRank);
  const auto taken = static_cast<int64_t>(page.size());
  if (taken < count) {
    const std::string rest = std::to_string(count - taken);
    // Ranks carry on after the tied players: with firstRank 51 and 4 taken, the next one is 55.
    for (Standing& standing : StandingsFrom(db_.Run("from_below", {board, key.score, rest}), firstRank + taken)) {
      page.push_back(std::move(standing));
    }
  }
  return page;
}

int64_t Scoreboard::Size(const std::string& board) { return db_.Run("board_size", {board}).Int(0, 0); }

std::optional<Standing> Scoreboard::StandingOf(const std::string& board, int64_t player) {
  return StandingFrom(db_.Run("standing", {board, std::to_string(player)}));
}

// The same reads as KeepAndPlace makes after storing a run, here without a run to store.
Places Scoreboard::PlacesOf(int64_t player, const std::vector<std::string>& boards) {
  std::vector<Call> calls;
  AddPlaceCalls(calls, player, boards);
  return PlacesFrom(db_.RunTogether(calls), boards.size());
}

// The order here is what PlacesFrom relies on: one standing per board, then the achievements, then
// the count under review. A call added here has to be read there as well.
void Scoreboard::AddPlaceCalls(std::vector<Call>& calls, int64_t player, const std::vector<std::string>& boards) {
  const std::string who = std::to_string(player);
  for (const std::string& board : boards) calls.push_back({"standing", {board, who}});
  calls.push_back({"achievements", {who}});
  calls.push_back({"under_review", {who}});
}

// `rows` must hold boards + 2 results: for 2 boards, rows 0 and 1 are standings, row 2 the
// achievements and row 3 the review count.
Places Scoreboard::PlacesFrom(std::span<const PgResult> rows, size_t boards) {
  Places places;
  // A board the player is not on still adds an empty entry, so standings[i] belongs to the
  // caller's boards[i].
  for (size_t i = 0; i < boards; ++i) places.standings.push_back(StandingFrom(rows[i]));
  places.achievements = NamesIn(rows[boards]);
  places.underReview = static_cast<int>(rows[boards + 1].Int(0, 0));
  return places;
}

// Gives up to `count` players ahead, the player, and up to `count` behind, in board order; nothing
// when the player has no best on the board.
std::vector<Standing> Scoreboard::Around(const std::string& board, int64_t player, int64_t count) {
  const auto mine = StandingOf(board, player);
  const auto key = KeyFrom(db_.Run("best_key", {board, std::to_string(player)}));
  if (!mine || !key) return {};
  // Players ahead are read nearest first, the tied ones and then the higher scores, so that the
  // limit keeps the closest. The 0 is a placeholder, as their ranks are set once it is known how
  // many there are.
  std::vector<Standing> ahead =
      StandingsFrom(db_.Run("ahead_tied", {board, key->score, key->at, key->player, std::to_string(count)}), 0);
  if (static_cast<int64_t>(ahead.size()) < count) {
    const std::string rest = std::to_string(count - static_cast<int64_t>(ahead.size()));
    for (Standing& standing : StandingsFrom(db_.Run("ahead_above", {board, key->score, rest}), 0)) {
      ahead.push_back(std::move(standing));
    }
  }
  std::vector<Standing> around(ahead.rbegin(), ahead.rend());
  // Ranks count back from the player's own: at rank 10 with 3 ahead, they become 7, 8 and 9. Near
  // the top fewer rows come back, and the same sum still fits.
  for (size_t i = 0; i < around.size(); ++i) around[i].rank = mine->rank - static_cast<int64_t>(around.size() - i);
  // One more than `count`, because From begins with the player's own row.
  for (Standing& standing : From(board, *key, count + 1, mine->rank)) around.push_back(std::move(standing));
  return around;
}

std::vector<std::string> Scoreboard::Achievements(int64_t player) {
  return NamesIn(db_.Run("achievements", {std::to_string(player)}));
}

}  // namespace platform::server
