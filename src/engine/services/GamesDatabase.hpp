#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/GameServices.hpp"
#include "engine/storage/Durability.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One connection to the games database (in memory without a file) and the prepared statements the
// game uses. Every step says whether it was done, could not be done now (another program holds a
// lock, the disk is full, the folder is missing, ...) or met a file that is no sound database;
// error() says why. The database uses SQLite's default rollback journal: the game writes a row now
// and then from one process, and a single file with no -wal/-shm companions is simplest to keep
// and copy.
class GamesDatabase {
 public:
  // kNewer: the file was made by a newer build, whose tables this one may not fill rightly; it is
  // left as it is.
  enum class Outcome { kDone, kFailed, kCorrupt, kNewer };

  // The layout of the tables, kept in the file's user_version; a file of a higher one is refused.
  static constexpr int kSchemaVersion = 1;

  // How long a step waits for another program's lock before it fails: a pause the player does not
  // notice at the end of a run. What fails waits for a later try.
  static constexpr int kBusyWaitMs = 250;

  // What is wrong with a copy of a games database held in memory (one brought from elsewhere)
  // before it takes the place of the player's: not a database, damaged pages (SQLite's
  // integrity_check), or a newer schema. Nothing when this build can play on it. Read-only.
  static std::optional<std::string> ProblemWithCopy(std::string_view bytes);

  GamesDatabase() = default;
  ~GamesDatabase();
  GamesDatabase(const GamesDatabase&) = delete;
  GamesDatabase& operator=(const GamesDatabase&) = delete;

  // Opens or creates `file`, checks its schema version and its pages and makes the tables, waiting
  // up to `busyWaitMs` for each lock. Called once.
  // A throwaway database is not synced to the disk (SQLite's synchronous=OFF).
  Outcome Open(const std::filesystem::path& file, int busyWaitMs = kBusyWaitMs,
               Durability durability = Durability::Durable);
  Outcome InsertScore(std::string_view leaderboard, int64_t score, std::string_view reportedAt);
  // The first unlock of a name is the one kept.
  Outcome InsertUnlock(std::string_view achievement, std::string_view unlockedAt);
  // Best first; equal scores in the order they were written.
  Outcome ReadTopScores(std::string_view leaderboard, int count, std::vector<LeaderboardEntry>& entries) const;
  Outcome ReadUnlockTime(std::string_view achievement, std::optional<std::string>& unlockedAt) const;

  void WaitWhenBusy(int milliseconds);
  const std::string& error() const { return error_; }

 private:
  struct Finalize {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

  Statement Prepare(std::string_view sql, int& result);
  Outcome CheckVersion(int& version);
  Outcome Check();
  // Records the reason of a failed step.
  Outcome Result(int code) const;

  sqlite3* database_ = nullptr;
  Statement insertScore_;
  Statement topScores_;
  Statement insertAchievement_;
  Statement achievementTime_;
  mutable std::string error_;
};

}  // namespace engine
