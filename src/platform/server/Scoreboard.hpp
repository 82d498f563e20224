#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/server/Database.hpp"
#include "platform/server/Token.hpp"

namespace platform::server {

// One place on a board.
struct Standing {
  int64_t rank = 0;
  int64_t player = 0;
  std::string name;
  int64_t score = 0;
};

// The run that holds a player's place on a board.
struct PlaceRun {
  int64_t run = 0;
  int64_t score = 0;
  std::string name;  // the player's
};

// A verified run as it is kept.
struct VerifiedRun {
  int64_t player = 0;
  Sha256 recordingHash{};
  int64_t score = 0;
  uint64_t seed = 0;
  uint64_t frames = 0;
  std::string rules;
  std::string ticket;
  std::string daily;        // the day (YYYY-MM-DD) of the daily board it was played for, or empty
  bool offline = false;     // its ticket was issued minutes before the run began
  std::string achievement;  // unlocked by the run, or empty
  std::chrono::system_clock::time_point verifiedAt;
  std::string packedRecording;  // its submission as sent, gzip-packed, kept for watching and re-verifying
  int gestures = 0;
  int reactions = 0;
  std::optional<int> reactionMinMs{};
  std::optional<int> reactionMedianMs{};
};

// Who a token belongs to.
struct Account {
  int64_t player = 0;
  bool banned = false;
};

// What the answer to a kept run tells its player: a place on each board asked for (nothing where
// the player has none), the achievements and how many runs wait for review.
struct Places {
  std::vector<std::optional<Standing>> standings;
  std::vector<std::string> achievements;
  int underReview = 0;
};

// A run the player has not yet been told was taken off the boards.
struct RunNews {
  int64_t run = 0;
  int64_t score = 0;
  std::string status;  // "rejected" or "removed"
};

// A ticket as it is kept.
struct TicketRow {
  int64_t player = 0;
  uint64_t seed = 0;
  std::string rules;
  int64_t issuedAt = 0;  // seconds since 1970
  int64_t expiresAt = 0;
  bool used = false;
  std::string daily;  // the day of a daily ticket, or empty
  bool practice = false;
};

// When a kept run is held off the boards until an operator approves it, beside the score limit the
// server checks itself: it beats the player's own best of at least 30 by more than `jump` times (0:
// never), or it was played on an offline ticket and lands in the all-time board's first `top`.
struct ReviewRules {
  double jump = 0.0;
  int64_t top = 0;
};

// A run as it was kept: whether it is held for review, and the places the answer tells.
struct KeptRun {
  bool review = false;
  Places places;
};

// A submission's account and ticket, as they stand: read together in one round trip.
struct Claim {
  std::optional<Account> account;
  std::optional<TicketRow> ticket;
};

// A daily ticket as it was issued: the day's seed, and whether it is only practice.
struct DailyTicket {
  uint64_t seed = 0;
  bool practice = false;
};

// The boards, players and runs in PostgreSQL. A board is "leaderboard" (all time), "weekly/<monday>"
// or "daily/<day>"; each keeps every player's best score, ranked by score and then by who reached
// it first. Every call throws DatabaseError when PostgreSQL does not answer.
class Scoreboard {
 public:
  static const std::vector<Statement>& Statements();
  static constexpr const char* kAllTime = "leaderboard";
  static std::string WeeklyBoard(const std::string& monday) { return "weekly/" + monday; }
  static std::string DailyBoard(const std::string& day) { return "daily/" + day; }

  explicit Scoreboard(PgConnection& connection) : db_(connection) {}
  PgConnection& connection() { return db_; }

  // A new player, or nothing when another player's name already has this skeleton.
  std::optional<int64_t> Register(const std::string& name, const std::string& skeleton, const Sha256& tokenHash,
                                  const Sha256& recoveryHash);
  // False when another player's name already has this skeleton; within the caller's transaction.
  bool Rename(int64_t player, const std::string& name, const std::string& skeleton);
  bool NameTaken(const std::string& skeleton, int64_t exceptPlayer);
  // The player whose recovery code this is, given a new token and a new code; nothing for a code
  // that is no player's.
  std::optional<std::pair<int64_t, std::string>> Recover(const Sha256& recoveryHash, const Sha256& tokenHash,
                                                         const Sha256& newRecoveryHash);
  // The player the token belongs to, or nothing.
  std::optional<Account> Authenticate(const PlayerToken& token);

  // Keeps a new ticket; the player's oldest open ones end now, so that at most `maxOpen` stay open.
  void IssueTicket(const std::string& id, int64_t player, uint64_t seed, const std::string& rules,
                   std::chrono::system_clock::time_point issued, std::chrono::system_clock::time_point expires,
                   int maxOpen);
  // Keeps a new ticket for the day's shared seed (`newSeed` becomes it when the day has none yet):
  // the player's first of the day is the ranked attempt, the rest practice. Daily tickets are
  // never withdrawn for ordinary ones.
  DailyTicket IssueDailyTicket(const std::string& id, int64_t player, const std::string& day, uint64_t newSeed,
                               const std::string& rules, std::chrono::system_clock::time_point issued,
                               std::chrono::system_clock::time_point expires);
  std::optional<TicketRow> FindTicket(const std::string& id);
  Claim ClaimOf(const PlayerToken& token, const std::string& ticket);

  // The player who already has this recording on the boards, if anyone does.
  std::optional<int64_t> OwnerOf(const Sha256& recordingHash);
  // Uses the run's ticket, keeps the run and raises the player's bests, then reads the player's
  // places on `boards` as PlacesOf does, in one round trip and one transaction; nothing (and
  // nothing kept) when the ticket has been used already.
  // `held`: held for review whatever the rules say.
  std::optional<KeptRun> KeepAndPlace(const VerifiedRun& run, bool held, const ReviewRules& rules,
                                      const std::vector<std::string>& boards);

  std::vector<Standing> Top(const std::string& board, int64_t limit, int64_t offset);
  int64_t Size(const std::string& board);
  std::optional<Standing> StandingOf(const std::string& board, int64_t player);
  // `count` players either side of the player, with the player; empty when the player has no score there.
  std::vector<Standing> Around(const std::string& board, int64_t player, int64_t count);
  std::vector<std::string> Achievements(int64_t player);
  // The player's places on `boards`, achievements and runs under review, read in one round trip.
  Places PlacesOf(int64_t player, const std::vector<std::string>& boards);
  // The player at a place on the board, counted from 0; nothing past its end.
  std::optional<int64_t> PlayerAt(const std::string& board, int64_t place);
  // The place a score would take on the all-time board now.
  int64_t RankOf(int64_t score);
  int UnderReview(int64_t player);
  // The player's runs taken off the boards since they were last told; told now.
  std::vector<RunNews> TellTakenOff(int64_t player);
  // A kept recording as PostgreSQL gives its bytea, unpacked, as JSON text; nothing when it does not
  // unpack. Runs are kept as their submission was sent (older ones as the recording alone).
  static std::optional<std::string> UnpackedRecording(const std::string& bytea);
  // A public run's recording, unpacked, with its rules version; nothing for another run.
  std::optional<std::pair<std::string, std::string>> PublicRecording(int64_t run);
  // The run that holds the player's place on the board; nothing off the board.
  std::optional<PlaceRun> BestRun(const std::string& board, int64_t player);
  // Lets go of the recordings of the player's runs that are not under review, not one of the
  // player's bests and not in the all-time board's first `top`.
  void ForgetRecordings(int64_t player, int64_t top);
  // The player's bests again from their public runs (none for a banned player).
  void RebuildBests(int64_t player);

 private:
  static std::optional<Account> AccountFrom(const PlayerToken& token, const PgResult& row);
  static std::optional<TicketRow> TicketFrom(const PgResult& row);
  static Call KeepCall(const VerifiedRun& run, bool held, const ReviewRules& rules);
  static void AddPlaceCalls(std::vector<Call>& calls, int64_t player, const std::vector<std::string>& boards);
  static Places PlacesFrom(std::span<const PgResult> rows, size_t boards);
  // A best's place in board order, as PostgreSQL writes its columns.
  struct Key {
    std::string score, at, player;
  };
  std::optional<Key> KeyAt(const std::string& board, int64_t place);
  static std::optional<Key> KeyFrom(const PgResult& row);
  // Up to `count` players from the key on, in board order, the first at `firstRank`.
  std::vector<Standing> From(const std::string& board, const Key& key, int64_t count, int64_t firstRank);

  PgConnection& db_;
};

}  // namespace platform::server
