#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services/GameServices.hpp"
#include "engine/services/RewardedAds.hpp"
#include "engine/services/ScreenshotShare.hpp"

namespace screen_test {

// An ad platform the test drives by hand: readiness is set, loads and shows are counted, and the
// outcomes are reported when the test says so.
class ScriptedRewardedAds : public engine::RewardedAds {
 public:
  bool ready = false;
  int loads = 0;
  int shows = 0;

  bool IsReady() const override { return ready; }
  void Load() override { ++loads; }
  void Show() override { ++shows; }
  void Advance(float /*deltaTime*/) override {}

  void Complete() {
    ready = false;
    completed.Invoke("network", "placement");
  }
  void Skip() {
    ready = false;
    skipped.Invoke("network", "placement");
  }
};

// Game services that remember every request.
class RecordingGameServices : public engine::GameServices {
 public:
  bool initialised = true;
  std::vector<std::pair<std::string, int64_t>> reports;
  std::vector<std::string> unlocks;
  int leaderboardShows = 0;

  bool IsInitialised() const override { return initialised; }
  void ReportScore(std::string_view leaderboard, int64_t score) override { reports.emplace_back(leaderboard, score); }
  void UnlockAchievement(std::string_view achievement) override { unlocks.emplace_back(achievement); }
  void ShowLeaderboard() override { ++leaderboardShows; }
  std::vector<engine::LeaderboardEntry> TopScores(std::string_view /*leaderboard*/, int /*count*/) const override {
    return {};
  }
  bool IsUnlocked(std::string_view /*achievement*/) const override { return false; }
  int leaderboardRequests() const override { return leaderboardShows; }
};

// A share sheet that records what it was handed and whether the frame had been drawn by then.
class RecordingScreenshotShare : public engine::ScreenshotShare {
 public:
  struct Share {
    std::string fileName;
    std::string message;
    std::string subject;
    bool frameDrawn = false;
  };
  std::vector<Share> shares;
  std::function<bool()> frameDrawn;

  void ShareScreenshot(std::string_view fileName, std::string_view message, std::string_view subject) override {
    shares.push_back({std::string(fileName), std::string(message), std::string(subject), frameDrawn && frameDrawn()});
  }
};

}  // namespace screen_test
