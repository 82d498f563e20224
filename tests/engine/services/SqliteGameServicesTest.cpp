#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/Services.hpp"
#include "engine/services/ServicesTest.hpp"
#include "engine/services/SqliteGameServices.hpp"

using engine::LeaderboardEntry;
using engine::SqliteGameServices;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

MATCHER_P2(Entry, score, reportedAt, "") { return arg.score == score && arg.reportedAt == reportedAt; }

class SqliteGameServicesTest : public ServicesTest {
 protected:
  // 2024-05-01T10:00:00Z plus `seconds`.
  static std::chrono::system_clock::time_point At(int seconds) {
    return std::chrono::system_clock::time_point(std::chrono::seconds(1714557600 + seconds));
  }
  std::unique_ptr<SqliteGameServices> Open() {
    return std::make_unique<SqliteGameServices>(folder / "games.db", [this] { return At(clockSeconds); });
  }

  int clockSeconds = 0;
};

TEST_F(SqliteGameServicesTest, KeepsEveryScoreWithItsTimeAndRanksBestFirst) {
  auto services = Open();
  ASSERT_TRUE(services->IsInitialised());
  const int64_t scores[] = {40, 75, 12, 75, 90, 3, 55, 75, 8, 61, 20, 1};
  for (int64_t score : scores) {
    services->ReportScore("distance", score);
    ++clockSeconds;
  }
  services->ReportScore("diamonds", 500);

  // Equal scores keep the order they were reported in.
  EXPECT_THAT(services->TopScores("distance", SqliteGameServices::kPanelEntries),
              ElementsAre(Entry(90, "2024-05-01T10:00:04Z"), Entry(75, "2024-05-01T10:00:01Z"),
                          Entry(75, "2024-05-01T10:00:03Z"), Entry(75, "2024-05-01T10:00:07Z"),
                          Entry(61, "2024-05-01T10:00:09Z"), Entry(55, "2024-05-01T10:00:06Z"),
                          Entry(40, "2024-05-01T10:00:00Z"), Entry(20, "2024-05-01T10:00:10Z"),
                          Entry(12, "2024-05-01T10:00:02Z"), Entry(8, "2024-05-01T10:00:08Z")));
  EXPECT_EQ(services->TopScores("distance", 100).size(), 12u);
  EXPECT_THAT(services->TopScores("diamonds", 10), ElementsAre(Entry(500, "2024-05-01T10:00:12Z")));
  EXPECT_THAT(services->TopScores("distance", 0), IsEmpty());
  EXPECT_THAT(services->TopScores("unknown", 10), IsEmpty());

  services.reset();
  EXPECT_EQ(Open()->TopScores("distance", 100).size(), 12u) << "scores outlive the run";
  EXPECT_FALSE(Warned());
}

TEST_F(SqliteGameServicesTest, UnlockingAgainKeepsTheFirstTime) {
  auto services = Open();
  EXPECT_FALSE(services->IsUnlocked("first_run"));
  services->UnlockAchievement("first_run");
  clockSeconds = 3600;
  services->UnlockAchievement("first_run");
  services->UnlockAchievement("hundred_steps");

  services.reset();
  services = Open();
  EXPECT_TRUE(services->IsUnlocked("first_run"));
  EXPECT_EQ(services->UnlockedAt("first_run"), "2024-05-01T10:00:00Z");
  EXPECT_EQ(services->UnlockedAt("hundred_steps"), "2024-05-01T11:00:00Z");
  EXPECT_FALSE(services->IsUnlocked("never_fell"));
  EXPECT_FALSE(Warned());
}

TEST_F(SqliteGameServicesTest, NamesAreStoredVerbatim) {
  auto services = Open();
  const std::string names[] = {
      "Robert'); DROP TABLE scores;--", "\"quoted\" and 'single'", "%", "_", "", "dia\xc3\xa9mant",
      std::string("nul\0inside", 10)};
  int64_t score = 1;
  for (const std::string& name : names) {
    services->ReportScore(name, score++);
    services->UnlockAchievement(name);
  }
  score = 1;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_THAT(services->TopScores(name, 10), ElementsAre(Entry(score++, "2024-05-01T10:00:00Z")));
    EXPECT_TRUE(services->IsUnlocked(name));
  }
  EXPECT_FALSE(services->IsUnlocked("nul")) << "a name is not cut short at a zero byte";
  EXPECT_FALSE(services->IsUnlocked("Robert"));
  EXPECT_FALSE(Warned());
}

TEST_F(SqliteGameServicesTest, DatabaseThatCannotBeOpenedMakesEveryCallAQuietNoOp) {
  std::ofstream(folder / "blocker") << "a regular file";
  std::ofstream(folder / "garbage.db") << std::string(4096, 'x');
  const std::filesystem::path paths[] = {folder / "blocker" / "games.db", folder / "missing" / "games.db",
                                         folder / "garbage.db"};
  for (const auto& path : paths) {
    SCOPED_TRACE(path);
    engine::Log::Clear();
    SqliteGameServices services(path);

    EXPECT_FALSE(services.IsInitialised());
    EXPECT_TRUE(Warned(path.string()));
    services.ReportScore("distance", 10);
    services.UnlockAchievement("first_run");
    services.ShowLeaderboard();
    EXPECT_THAT(services.TopScores("distance", 10), IsEmpty());
    EXPECT_FALSE(services.IsUnlocked("first_run"));
    EXPECT_EQ(services.leaderboardRequests(), 0);
  }
  EXPECT_EQ(std::filesystem::file_size(folder / "garbage.db"), 4096u) << "a file that is no database is left alone";
}

TEST_F(SqliteGameServicesTest, SceneDefaultKeepsGamesDbInTheDataFolderAndCountsLeaderboardRequests) {
  auto* services = dynamic_cast<SqliteGameServices*>(&scene->services().gameServices());
  ASSERT_NE(services, nullptr);
  EXPECT_EQ(services->file(), folder / "games.db");
  ASSERT_TRUE(services->IsInitialised());
  EXPECT_TRUE(std::filesystem::exists(folder / "games.db"));

  services->ShowLeaderboard();
  services->ShowLeaderboard();
  EXPECT_EQ(services->leaderboardRequests(), 2);
}

}  // namespace
