#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct LeaderboardEntry {
  int64_t score = 0;
  std::string reportedAt;  // ISO 8601, UTC
};

// The game-services platform: leaderboards and achievements by name.
class GameServices {
 public:
  virtual ~GameServices() = default;

  virtual bool IsInitialised() const = 0;
  virtual void ReportScore(std::string_view leaderboard, int64_t score) = 0;
  virtual void UnlockAchievement(std::string_view achievement) = 0;
  // Asks for the leaderboard screen; a platform draws it from TopScores.
  virtual void ShowLeaderboard() = 0;

  virtual std::vector<LeaderboardEntry> TopScores(std::string_view leaderboard, int count) const = 0;
  virtual bool IsUnlocked(std::string_view achievement) const = 0;
  // How many times the leaderboard screen was asked for; the platform shows it when this grows.
  virtual int leaderboardRequests() const = 0;
};

}  // namespace engine
