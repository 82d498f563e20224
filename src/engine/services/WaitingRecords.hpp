#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace engine {

// Scores and unlocks the games database has not taken yet, oldest first.
struct WaitingRecords {
  struct Score {
    std::string leaderboard;
    int64_t score = 0;
    std::string reportedAt;
  };
  struct Unlock {
    std::string achievement;
    std::string unlockedAt;
  };

  std::deque<Score> scores;
  std::deque<Unlock> unlocks;

  size_t size() const { return scores.size() + unlocks.size(); }
};

}  // namespace engine
