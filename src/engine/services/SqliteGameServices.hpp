#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/GameServices.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Leaderboards and achievements kept on this device in an SQLite database. Every reported score
// is kept with the time it was reported; an achievement keeps the time it was first unlocked.
// The database uses SQLite's default rollback journal: the game writes a row now and then from
// one process, and a single file with no -wal/-shm companions is simplest to keep and copy.
// A database that cannot be opened leaves the service uninitialised, and then every call is a
// quiet no-op, so a broken data folder never stops a run.
class SqliteGameServices : public GameServices {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;
  // How many entries the platform's leaderboard panel shows.
  static constexpr int kPanelEntries = 10;

  // `file` is the database (in memory when empty); `clock` stamps reported scores and unlocks; the system clock unless
  // given.
  explicit SqliteGameServices(std::filesystem::path file, Clock clock = {});
  ~SqliteGameServices() override;
  SqliteGameServices(const SqliteGameServices&) = delete;
  SqliteGameServices& operator=(const SqliteGameServices&) = delete;

  bool IsInitialised() const override { return database_ != nullptr; }
  void ReportScore(std::string_view leaderboard, int64_t score) override;
  void UnlockAchievement(std::string_view achievement) override;
  void ShowLeaderboard() override;

  // Best first; equal scores in the order they were reported.
  std::vector<LeaderboardEntry> TopScores(std::string_view leaderboard, int count) const override;
  bool IsUnlocked(std::string_view achievement) const override;
  int leaderboardRequests() const override { return leaderboardRequests_; }

  // When the achievement was first unlocked (ISO 8601, UTC), if it is.
  std::optional<std::string> UnlockedAt(std::string_view achievement) const;
  const std::filesystem::path& file() const { return file_; }

 private:
  struct Finalize {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

  bool Open();
  void Close();
  // Null when SQLite refuses the statement; sqlite3_errmsg says why.
  Statement Prepare(std::string_view sql);
  std::string Now() const;
  void Warn(std::string_view what) const;

  std::filesystem::path file_;
  Clock clock_;
  sqlite3* database_ = nullptr;
  Statement insertScore_;
  Statement topScores_;
  Statement insertAchievement_;
  Statement achievementTime_;
  int leaderboardRequests_ = 0;
};

}  // namespace engine
