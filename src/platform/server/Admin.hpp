#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>

#include "platform/headless/RunRePlay.hpp"
#include "platform/server/Database.hpp"

namespace platform::server {

// The operator's commands on the boards, each written to the audit table with who did it, what,
// to what, when and why, in the transaction that does it. Every command answers with an exit code
// and a line that says what happened or why nothing did.
class Admin {
 public:
  enum Exit : int { kDone = 0, kFailed = 1, kRefused = 2, kNotFound = 3, kWrongState = 4 };

  static std::vector<Statement> Statements();

  Admin(PgConnection& db, std::string operatorName, std::string reason, std::ostream& out, std::ostream& err)
      : db_(db), operator_(std::move(operatorName)), reason_(std::move(reason)), out_(out), err_(err) {}

  // The runs waiting for review, with the figures to judge them by and their ids for watching.
  int ReviewList();
  // On the boards at the rank it earned when it was verified.
  int ReviewApprove(int64_t run);
  // Kept off the boards; its player is told.
  int ReviewReject(int64_t run);
  // Every run of the player leaves every board; their tickets, runs and renames are refused.
  int PlayerBan(int64_t player);
  int PlayerUnban(int64_t player);
  int PlayerRename(int64_t player, const std::string& name);
  // The player's name, runs (with their recordings) and achievements, as JSON on the output.
  int PlayerExport(int64_t player);
  // The player's runs, names, bests and achievements gone; the boards re-rank by themselves.
  int PlayerDelete(int64_t player);
  int RunRemove(int64_t run);
  // The run's recording as the server keeps it (what `flipstep-sim` plays back from its "replay").
  int RunShow(int64_t run);
  // Re-plays every kept recording of `rules` and reports each that no longer reaches its score.
  int Verify(const std::string& rules, const headless::RePlayLimits& limits);
  // Every board again from the public runs of players who are not banned.
  int BoardsRebuild();

 private:
  void Audit(const std::string& action, const std::string& target);
  // The run's row, locked for a change, or the exit code that refuses it: no such run, or a run in
  // none of `states`.
  std::variant<PgResult, int> LockedRun(int64_t run, std::initializer_list<std::string_view> states);
  // Locks the player for a change: nothing when they are there and `banned` says whether they are
  // banned now; else the exit code that refuses the change.
  std::optional<int> LockedPlayer(int64_t player, bool banned);
  int NoSuch(const std::string& what, int64_t id);

  PgConnection& db_;
  std::string operator_;
  std::string reason_;
  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace platform::server
