#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/FrameService.hpp"
#include "engine/services/GameServices.hpp"
#include "engine/services/GamesDatabase.hpp"
#include "engine/services/PendingRecordsFile.hpp"
#include "engine/services/WaitingRecords.hpp"

namespace engine {

// Leaderboards and achievements kept on this device in an SQLite database. Every reported score
// is kept with the time it was reported; an achievement keeps the time it was first unlocked.
// Nothing reported is lost to a database that cannot take it right now (another program holding a
// lock, a missing folder, a full disk, a read-only file, a newer build's file): it waits in memory,
// in order, is shown on the board all the same, and is written on a later try; what still waits
// when the session ends is kept in a file for the next one (PendingRecordsFile). A file that is no
// sound database is moved aside as `.corrupt` and a fresh one started, so a broken file never
// stops a run or every later launch; a newer build's file is never written to.
class SqliteGameServices : public GameServices, public FrameService {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;
  // How many entries the platform's leaderboard panel shows.
  static constexpr int kPanelEntries = 10;
  // Game time between tries of a database that could not be opened or written.
  static constexpr float kRetrySeconds = 2.0f;
  // Records kept while the database takes none; a session that long without one drops later ones
  // with a warning rather than grow without end.
  static constexpr size_t kMaxWaiting = 1000;
  // At the end of the session a lock is waited out this long before what still waits is kept for
  // the next session.
  static constexpr int kClosingWaitMs = 2000;

  // `file` is the database (in memory when empty); `clock` stamps reported scores and unlocks; the system clock unless
  // given.
  // A throwaway database is not synced to the disk (SQLite's synchronous=OFF).
  explicit SqliteGameServices(std::filesystem::path file, Clock clock = {},
                              Durability durability = Durability::Durable);
  ~SqliteGameServices() override;
  SqliteGameServices(const SqliteGameServices&) = delete;
  SqliteGameServices& operator=(const SqliteGameServices&) = delete;

  // Always: what the database cannot take yet waits in memory.
  bool IsInitialised() const override { return true; }
  void ReportScore(std::string_view leaderboard, int64_t score) override;
  void UnlockAchievement(std::string_view achievement) override;
  void ShowLeaderboard() override;

  // Best first, written and waiting scores together; equal scores in the order they were reported.
  std::vector<LeaderboardEntry> TopScores(std::string_view leaderboard, int count) const override;
  bool IsUnlocked(std::string_view achievement) const override;
  int leaderboardRequests() const override { return leaderboardRequests_; }

  // Tries again, every kRetrySeconds, while the database is not open or records wait.
  void Advance(float deltaTime) override;

  // When the achievement was first unlocked (ISO 8601, UTC), if it is.
  std::optional<std::string> UnlockedAt(std::string_view achievement) const;
  const std::filesystem::path& file() const { return file_; }
  // Scores and unlocks the database has not taken yet.
  size_t waiting() const { return waiting_.size(); }

 private:
  bool Connect();
  bool SetAside();
  void CatchUp();
  GamesDatabase::Outcome WriteWaiting();
  bool HasRoom(std::string_view what) const;
  void Trouble(std::string_view what, std::string_view why);
  std::string Now() const;
  void Warn(std::string_view what) const;

  std::filesystem::path file_;
  Durability durability_;
  Clock clock_;
  std::unique_ptr<GamesDatabase> database_;
  WaitingRecords waiting_;
  std::optional<PendingRecordsFile> pending_;  // none for a database in memory
  int busyWaitMs_ = GamesDatabase::kBusyWaitMs;
  float sinceTry_ = 0.0f;
  // A failure has been reported and nothing has been written since.
  bool inTrouble_ = false;
  // The unusable file could not be moved aside: it is left alone for the rest of the session.
  bool leftAlone_ = false;
  int leaderboardRequests_ = 0;
};

}  // namespace engine
