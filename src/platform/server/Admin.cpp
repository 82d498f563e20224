/*
 * Carries out the operator's commands on runs, players and boards, using named statements over one
 * connection. A command that changes data opens a Transaction, locks the run or player it is
 * about, writes the change, has Scoreboard rebuild the bests where they are affected, adds the
 * audit row, commits, and only then prints its result. A refusal returns an exit code before
 * Commit, with the reason on the error stream. Row locks last until the transaction ends, so the
 * state that was checked still holds when the change is written.
 */
#include "platform/server/Admin.hpp"

#include <iomanip>
#include <optional>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/server/NameRules.hpp"
#include "platform/server/Scoreboard.hpp"
#include "platform/session/RunRecording.hpp"

namespace platform::server {
namespace {

std::string Id(int64_t id) { return std::to_string(id); }

// A NULL prints as a dash, so a row keeps its column count in the tab-separated output.
std::string OrDash(const PgResult& rows, int row, int column) {
  return rows.IsNull(row, column) ? "-" : rows.Text(row, column);
}

}  // namespace

// Results are read by column number, so the order of a select list matters to its callers:
// run_for_update must keep status at 0 and player_id at 1. unlock_for adds nothing for a run
// without an achievement, and an achievement the player already has keeps its first time and run.
// The LEFT JOIN in player_runs keeps runs that have no recording, with packed as NULL.
std::vector<Statement> Admin::Statements() {
  return {
      {"audit", "INSERT INTO audit (operator, action, target, reason) VALUES ($1, $2, $3, $4)"},
      {"review_list",
       "SELECT r.id, r.player_id, p.name, r.score, r.frames, r.gestures, r.reactions, r.reaction_min_ms, "
       "r.reaction_median_ms, r.offline, to_char(r.verified_at, 'YYYY-MM-DD HH24:MI:SS') FROM runs r JOIN players p "
       "ON p.id = r.player_id WHERE r.status = 'review' ORDER BY r.verified_at, r.id"},
      {"run_for_update", "SELECT status, player_id, achievement FROM runs WHERE id = $1 FOR UPDATE"},
      {"set_status", "UPDATE runs SET status = $2, told = $3 WHERE id = $1"},
      {"unlock_for",
       "INSERT INTO achievements (player_id, name, unlocked_at, run_id) SELECT player_id, achievement, verified_at, "
       "id FROM runs WHERE id = $1 AND achievement IS NOT NULL ON CONFLICT (player_id, name) DO NOTHING"},
      {"player_for_update", "SELECT banned_at IS NOT NULL FROM players WHERE id = $1 FOR UPDATE"},
      {"set_banned", "UPDATE players SET banned_at = CASE WHEN $2 THEN now() ELSE NULL END WHERE id = $1"},
      {"player_row",
       "SELECT name, to_char(created_at, 'YYYY-MM-DD\"T\"HH24:MI:SSOF'), banned_at IS NOT NULL FROM players "
       "WHERE id = $1"},
      {"player_runs",
       "SELECT r.id, r.score, r.status, to_char(r.verified_at, 'YYYY-MM-DD\"T\"HH24:MI:SSOF'), r.game_version, "
       "r.frames, k.packed FROM runs r LEFT JOIN run_recordings k ON k.run_id = r.id WHERE r.player_id = $1 "
       "ORDER BY r.id"},
      {"player_achievements", "SELECT name FROM achievements WHERE player_id = $1 ORDER BY unlocked_at, name"},
      {"delete_achievements", "DELETE FROM achievements WHERE player_id = $1"},
      {"delete_bests", "DELETE FROM bests WHERE player_id = $1"},
      {"delete_runs", "DELETE FROM runs WHERE player_id = $1"},
      {"delete_tickets", "DELETE FROM tickets WHERE player_id = $1"},
      {"delete_player", "DELETE FROM players WHERE id = $1"},
      {"run_recording", "SELECT k.packed FROM run_recordings k WHERE k.run_id = $1"},
      {"kept_of_rules",
       "SELECT r.id, r.score, k.packed FROM runs r JOIN run_recordings k ON k.run_id = r.id "
       "WHERE r.game_version = $1 ORDER BY r.id"},
      {"all_players", "SELECT id FROM players ORDER BY id"},
      {"drop_all_bests", "DELETE FROM bests"},
  };
}

// Goes over the same connection as the command's other statements, so a call made inside the
// transaction stores the audit row together with the change or not at all.
void Admin::Audit(const std::string& action, const std::string& target) {
  db_.Run("audit", {operator_, action, target, reason_});
}

int Admin::NoSuch(const std::string& what, int64_t id) {
  err_ << "no " << what << " " << id << "\n";
  return kNotFound;
}

int Admin::ReviewList() {
  const PgResult rows = db_.Run("review_list");
  out_ << "run\tplayer\tname\tscore\tframes\tgestures\tanswered\tfastest ms\tmedian ms\toffline\tverified\n";
  for (int row = 0; row < rows.rows(); ++row) {
    // The 11 columns follow the select list of review_list and the header line above, so all three
    // have to change together. Column 9 is the boolean offline, which PostgreSQL writes as t or f.
    for (int column = 0; column < 11; ++column) {
      out_ << (column > 0 ? "\t" : "")
           << (column == 9 ? (rows.Text(row, 9) == "t" ? "yes" : "no") : OrDash(rows, row, column));
    }
    out_ << "\n";
  }
  out_ << rows.rows() << " run(s) under review; watch one with: flipstep-server admin run show RUN\n";
  return kDone;
}

// Needs an open Transaction, because without one the row lock would end with the statement.
// `states` must not be empty, as the refusal names its first entry. RunRemove passes public and
// then review, so for a rejected run 7 this prints "run 7 is rejected, not public" and returns
// kWrongState.
std::variant<PgResult, int> Admin::LockedRun(int64_t run, std::initializer_list<std::string_view> states) {
  PgResult row = db_.Run("run_for_update", {Id(run)});
  if (row.rows() == 0) return NoSuch("run", run);
  for (const std::string_view state : states) {
    if (row.Text(0, 0) == state) return row;
  }
  err_ << "run " << run << " is " << row.Text(0, 0) << ", not " << *states.begin() << "\n";
  return kWrongState;
}

// An empty result means go ahead, so callers return when there is a value. PlayerBan passes false:
// for a player already banned the column is t, which does not match, and the answer is
// kWrongState. Refusing a second ban also keeps the time of the first one in banned_at.
std::optional<int> Admin::LockedPlayer(int64_t player, bool banned) {
  const PgResult row = db_.Run("player_for_update", {Id(player)});
  if (row.rows() == 0) return NoSuch("player", player);
  if ((row.Text(0, 0) == "t") == banned) return std::nullopt;
  err_ << "player " << player << (banned ? " is not banned" : " is banned already") << "\n";
  return kWrongState;
}

int Admin::ReviewApprove(int64_t run) {
  Transaction transaction(db_);
  const auto locked = LockedRun(run, {"review"});
  if (const int* refused = std::get_if<int>(&locked)) return *refused;
  db_.Run("set_status", {Id(run), "public", "true"});
  db_.Run("unlock_for", {Id(run)});
  // Comes after the status change, so that the rebuild finds the run public. Column 1 of the
  // locked row is the player's id.
  Scoreboard(db_).RebuildBests(std::get<PgResult>(locked).Int(0, 1));
  Audit("review approve", "run " + Id(run));
  transaction.Commit();
  out_ << "run " << run << " is on the boards\n";
  return kDone;
}

int Admin::ReviewReject(int64_t run) {
  Transaction transaction(db_);
  const auto locked = LockedRun(run, {"review"});
  if (const int* refused = std::get_if<int>(&locked)) return *refused;
  // `told` becomes false here but true on approval: the news of a rejection has still to reach the
  // player.
  db_.Run("set_status", {Id(run), "rejected", "false"});
  Audit("review reject", "run " + Id(run));
  transaction.Commit();
  out_ << "run " << run << " is rejected; its player will be told\n";
  return kDone;
}

int Admin::RunRemove(int64_t run) {
  Transaction transaction(db_);
  const auto locked = LockedRun(run, {"public", "review"});
  if (const int* refused = std::get_if<int>(&locked)) return *refused;
  db_.Run("set_status", {Id(run), "removed", "false"});
  // The status is already removed at this point, so the bests are worked out without this run.
  Scoreboard(db_).RebuildBests(std::get<PgResult>(locked).Int(0, 1));
  Audit("run remove", "run " + Id(run));
  transaction.Commit();
  out_ << "run " << run << " is off the boards; they are ranked again without it\n";
  return kDone;
}

// Answers kNotFound both for an unknown run and for one whose recording is not kept, since the
// query looks only in run_recordings. On success nothing but the recording goes to the output
// stream, so it can be piped on as it is.
int Admin::RunShow(int64_t run) {
  const PgResult row = db_.Run("run_recording", {Id(run)});
  if (row.rows() == 0) return NoSuch("kept recording of run", run);
  const auto recording = Scoreboard::UnpackedRecording(row.Text(0, 0));
  if (!recording) {
    err_ << "the kept recording of run " << run << " does not unpack\n";
    return kFailed;
  }
  out_ << *recording << "\n";
  return kDone;
}

int Admin::PlayerBan(int64_t player) {
  Transaction transaction(db_);
  if (const auto refused = LockedPlayer(player, false)) return *refused;
  db_.Run("set_banned", {Id(player), "true"});
  Scoreboard(db_).RebuildBests(player);
  Audit("player ban", "player " + Id(player));
  transaction.Commit();
  out_ << "player " << player << " is banned; their runs are off every board\n";
  return kDone;
}

// A ban leaves the runs themselves as they are, so clearing banned_at and rebuilding the bests is
// enough to bring the player's places back.
int Admin::PlayerUnban(int64_t player) {
  Transaction transaction(db_);
  if (const auto refused = LockedPlayer(player, true)) return *refused;
  db_.Run("set_banned", {Id(player), "false"});
  Scoreboard(db_).RebuildBests(player);
  Audit("player unban", "player " + Id(player));
  transaction.Commit();
  out_ << "player " << player << " is back on the boards\n";
  return kDone;
}

int Admin::PlayerRename(int64_t player, const std::string& name) {
  // Checked before the transaction opens, so a name that breaks the rules costs no database work.
  // The verdict's skeleton is needed again below, for the comparison with other players' names.
  const NameVerdict verdict = CheckName(name);
  if (!verdict.ok()) {
    err_ << "the name cannot be used: " << verdict.message << "\n";
    return kRefused;
  }
  Transaction transaction(db_);
  // Only the player's existence matters here, so a banned player can be renamed too.
  if (db_.Run("player_for_update", {Id(player)}).rows() == 0) return NoSuch("player", player);
  if (!Scoreboard(db_).Rename(player, name, verdict.skeleton)) {
    err_ << "the name passes for another player's\n";
    return kWrongState;
  }
  // Dumping the name as JSON puts it in quotes and escapes quotes and control characters, so it
  // stays on one line and its ends are plain to see.
  Audit("player rename", "player " + Id(player) + " to " + nlohmann::json(name).dump());
  transaction.Commit();
  out_ << "player " << player << " is now " << nlohmann::json(name).dump() << "\n";
  return kDone;
}

int Admin::PlayerExport(int64_t player) {
  const PgResult row = db_.Run("player_row", {Id(player)});
  if (row.rows() == 0) return NoSuch("player", player);
  nlohmann::json runs = nlohmann::json::array();
  const PgResult kept = db_.Run("player_runs", {Id(player)});
  for (int r = 0; r < kept.rows(); ++r) {
    // A run without a kept recording and one whose recording does not unpack both export null; the
    // run's other figures stay in the list.
    const auto recording = kept.IsNull(r, 6) ? std::nullopt : Scoreboard::UnpackedRecording(kept.Text(r, 6));
    runs.push_back({{"run", kept.Int(r, 0)},
                    {"score", kept.Int(r, 1)},
                    {"status", kept.Text(r, 2)},
                    {"verifiedAt", kept.Text(r, 3)},
                    {"rules", kept.Text(r, 4)},
                    {"frames", kept.Int(r, 5)},
                    {"recording", recording ? nlohmann::json::parse(*recording, nullptr, false) : nlohmann::json()}});
  }
  nlohmann::json achievements = nlohmann::json::array();
  const PgResult unlocked = db_.Run("player_achievements", {Id(player)});
  for (int r = 0; r < unlocked.rows(); ++r) achievements.push_back(unlocked.Text(r, 0));
  Audit("player export", "player " + Id(player));
  out_ << nlohmann::json{{"player", player},
                         {"name", row.Text(0, 0)},
                         {"createdAt", row.Text(0, 1)},
                         {"banned", row.Text(0, 2) == "t"},
                         {"runs", runs},
                         {"achievements", achievements}}
              .dump(2)
       << "\n";
  return kDone;
}

int Admin::PlayerDelete(int64_t player) {
  Transaction transaction(db_);
  if (db_.Run("player_for_update", {Id(player)}).rows() == 0) return NoSuch("player", player);
  // Achievements carry a run_id, so they go before the runs, and the player's own row goes last,
  // after the rows that carry its id.
  for (const char* statement :
       {"delete_achievements", "delete_bests", "delete_runs", "delete_tickets", "delete_player"}) {
    db_.Run(statement, {Id(player)});
  }
  Audit("player delete", "player " + Id(player));
  transaction.Commit();
  out_ << "player " << player << " and everything of theirs is deleted\n";
  return kDone;
}

// Changes no run and no board, it only reports. With three recordings, one of them unreadable and
// one reaching 40 instead of 50, mismatched ends at 2 and the exit code is kFailed. When no
// recording of these rules is kept, the answer is kDone.
int Admin::Verify(const std::string& rules, const headless::RePlayLimits& limits) {
  const PgResult rows = db_.Run("kept_of_rules", {rules});
  int mismatched = 0;
  for (int row = 0; row < rows.rows(); ++row) {
    const int64_t run = rows.Int(row, 0);
    const int64_t score = rows.Int(row, 1);
    const auto text = Scoreboard::UnpackedRecording(rows.Text(row, 2));
    // Parsing without exceptions turns malformed text into a discarded value, which is left to
    // RunRecording::Parse to turn down. One bad recording is therefore counted and the loop goes
    // on to the next.
    const auto json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    const auto recording = session::RunRecording::Parse(json);
    if (!std::holds_alternative<session::RunRecording>(recording)) {
      out_ << "run " << run << ": its kept recording cannot be read\n";
      ++mismatched;
      continue;
    }
    const headless::RePlayOutcome outcome = headless::RePlayRun(std::get<session::RunRecording>(recording), limits);
    if (!outcome.run || outcome.run->score != score) {
      out_ << "run " << run << ": kept with a score of " << score << ", re-plays "
           << (outcome.run ? "to " + std::to_string(outcome.run->score) : "to no end (" + outcome.reason + ")") << "\n";
      ++mismatched;
    }
  }
  Audit("verify", "rules " + rules);
  out_ << rows.rows() << " run(s) of rules " << rules << " re-played, " << mismatched
       << " no longer reach their score\n";
  return mismatched == 0 ? kDone : kFailed;
}

int Admin::BoardsRebuild() {
  Transaction transaction(db_);
  // Emptying and refilling share one transaction, so other connections go on seeing the old boards
  // until the commit, not empty ones.
  db_.Run("drop_all_bests");
  const PgResult players = db_.Run("all_players");
  Scoreboard board(db_);
  for (int row = 0; row < players.rows(); ++row) board.RebuildBests(players.Int(row, 0));
  Audit("boards rebuild", "all boards");
  transaction.Commit();
  out_ << "the boards are rebuilt from the public runs of " << players.rows() << " player(s)\n";
  return kDone;
}

}  // namespace platform::server
