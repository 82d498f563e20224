/*
 * Runs the SQLite-backed scores and achievements against real files in the test's own folder, with
 * a clock that the test sets. The first tests write, close and reopen to see what was kept. Most
 * others put a fault in the way, such as a missing folder, a lock, a spoilt file or an unwritable
 * place, and follow the reports: they wait in memory, show in queries meanwhile, are tried again
 * as time advances, and are written when the session ends or kept in a file for the next one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/services/Services.hpp"
#include "engine/services/ServicesTest.hpp"
#include "engine/services/SqliteGameServices.hpp"
#include "support/ScopedEnvironment.hpp"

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
    // The clock reads clockSeconds anew at each call, so a test moves time by setting the field,
    // also while the database is open. The lambda holds the fixture, which must outlive the object
    // returned.
    return std::make_unique<SqliteGameServices>(folder / "games.db", [this] { return At(clockSeconds); });
  }

  int clockSeconds = 0;
};

TEST_F(SqliteGameServicesTest, KeepsEveryScoreWithItsTimeAndRanksBestFirst) {
  auto services = Open();
  ASSERT_TRUE(services->IsInitialised());
  // The clock goes up by one per report, so a score's index is its second: 90 at index 4 is
  // stamped 10:00:04, and the three 75s, at 1, 3 and 7, must come back in that order. After twelve
  // reports the diamonds get second 12.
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
  // The panel holds ten entries, so the two lowest scores, 3 and 1, drop out above; a wider limit
  // shows that they are stored all the same.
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
  // Names that go wrong when pasted into SQL, when matched as LIKE patterns, where % and _ are
  // wildcards, or when handled as zero-terminated text. The last one needs its length given, 3 + 1
  // + 6 = 10 bytes, because the string would otherwise end at the zero.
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

TEST_F(SqliteGameServicesTest, ReportsToADatabaseThatCannotBeOpenedWaitAreShownAndAreWrittenOnceItCan) {
  // SQLite creates a missing file but not a missing folder, so opening fails until the test makes
  // the folder further down.
  const auto file = folder / "later" / "games.db";
  auto services = std::make_unique<SqliteGameServices>(file, [this] { return At(clockSeconds); });
  EXPECT_TRUE(Warned("Game services '" + file.string() + "': cannot open the database"));
  EXPECT_TRUE(services->IsInitialised()) << "the board stays on";

  services->ReportScore("distance", 10);
  clockSeconds = 1;
  services->ReportScore("distance", 30);
  services->UnlockAchievement("first_run");
  services->ShowLeaderboard();
  // Two scores and one achievement; the request to show the board is counted elsewhere and is not
  // a record that waits.
  EXPECT_EQ(services->waiting(), 3u);
  EXPECT_THAT(services->TopScores("distance", 10),
              ElementsAre(Entry(30, "2024-05-01T10:00:01Z"), Entry(10, "2024-05-01T10:00:00Z")));
  EXPECT_TRUE(services->IsUnlocked("first_run"));
  EXPECT_EQ(services->leaderboardRequests(), 1);

  std::filesystem::create_directory(folder / "later");
  // The folder exists by now, yet half the retry time must change nothing. The second half
  // completes it, so time is added up over the calls.
  services->Advance(SqliteGameServices::kRetrySeconds / 2);
  EXPECT_EQ(services->waiting(), 3u) << "tried again only once the retry time is up";
  services->Advance(SqliteGameServices::kRetrySeconds / 2);
  EXPECT_EQ(services->waiting(), 0u);
  EXPECT_TRUE(Said("the database takes records again"));

  services.reset();
  SqliteGameServices reopened(file);
  EXPECT_THAT(reopened.TopScores("distance", 10),
              ElementsAre(Entry(30, "2024-05-01T10:00:01Z"), Entry(10, "2024-05-01T10:00:00Z")));
  EXPECT_EQ(reopened.UnlockedAt("first_run"), "2024-05-01T10:00:01Z");
}

// Another program's connection holding the whole database, as a backup or the sqlite3 shell may.
class OtherProgramsLock {
 public:
  // BEGIN EXCLUSIVE takes the lock at once, whereas a plain BEGIN waits for the first read or
  // write. The checks are EXPECT because a failing ASSERT returns from its function, in a form
  // that constructors do not allow.
  explicit OtherProgramsLock(const std::filesystem::path& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &database_), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(database_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  ~OtherProgramsLock() { Release(); }
  void Release() {
    if (database_) sqlite3_close(database_);  // closing ends the transaction and frees the lock
    // Makes a second call do nothing, so a test may release early and the destructor can still
    // run.
    database_ = nullptr;
  }

 private:
  sqlite3* database_ = nullptr;
};

// The parameter is true when the lock is already held as the database is opened, and false when it
// comes in mid-session.
class LockedDatabaseTest : public SqliteGameServicesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LockedDatabaseTest, ALockByAnotherProgramLosesNoneOfTwentyScores) {
  const bool lockedAtStart = GetParam();
  // This temporary is destroyed at the end of the statement, so the file holds one score and its
  // connection is closed before the lock is taken.
  SqliteGameServices(folder / "games.db").ReportScore("distance", 100);
  std::unique_ptr<SqliteGameServices> services;
  if (!lockedAtStart) services = Open();
  OtherProgramsLock lock(folder / "games.db");
  if (lockedAtStart) services = Open();

  // The loop counts with the fixture's clock itself, so report n is stamped second n and scores n
  // % 4.
  for (clockSeconds = 0; clockSeconds < 20; ++clockSeconds) services->ReportScore("distance", clockSeconds % 4);

  EXPECT_EQ(services->waiting(), 20u);
  const std::vector<engine::LogEntry> said = engine::Log::Entries();
  EXPECT_EQ(std::count_if(said.begin(), said.end(),
                          [](const auto& entry) { return entry.level == engine::LogLevel::Warning; }),
            1)
      << "one warning however many reports meet the lock";
  // Twenty, not twenty-one: the 100 stored earlier cannot be read through the lock, so the board
  // shows just the records that wait.
  EXPECT_EQ(services->TopScores("distance", 100).size(), 20u) << "the waiting ones show while the file is locked";
  lock.Release();
  services->Advance(SqliteGameServices::kRetrySeconds);
  EXPECT_EQ(services->waiting(), 0u);

  services = Open();
  const std::vector<LeaderboardEntry> board = services->TopScores("distance", 100);
  ASSERT_EQ(board.size(), 21u);
  EXPECT_EQ(board[0].score, 100);
  // Ties keep the order they were reported in: 3 came at seconds 3, 7, 11, 15 and 19.
  EXPECT_THAT(
      std::vector<LeaderboardEntry>(board.begin() + 1, board.begin() + 6),
      ElementsAre(Entry(3, "2024-05-01T10:00:03Z"), Entry(3, "2024-05-01T10:00:07Z"), Entry(3, "2024-05-01T10:00:11Z"),
                  Entry(3, "2024-05-01T10:00:15Z"), Entry(3, "2024-05-01T10:00:19Z")));
}

INSTANTIATE_TEST_SUITE_P(MidSessionAndAtStart, LockedDatabaseTest, ::testing::Bool(),
                         [](const auto& tested) { return tested.param ? "AtStart" : "MidSession"; });

TEST_F(SqliteGameServicesTest, WhatStillWaitsAtTheEndOfTheSessionIsWrittenThen) {
  auto services = Open();
  OtherProgramsLock lock(folder / "games.db");
  services->ReportScore("distance", 7);
  services->UnlockAchievement("first_run");
  lock.Release();
  // No retry time has passed, so it is left to the destructor to write the two records. It has to
  // run before the next Open(): a plain assignment would open the new session while the old one
  // still held them.
  services.reset();

  services = Open();
  EXPECT_THAT(services->TopScores("distance", 10), ElementsAre(Entry(7, "2024-05-01T10:00:00Z")));
  EXPECT_TRUE(services->IsUnlocked("first_run"));
}

TEST_F(SqliteGameServicesTest, ASessionThatNeverGetsTheDatabaseKeepsAThousandRecordsAndSaysWhenItDropsOne) {
  SqliteGameServices services(folder / "missing" / "games.db");
  for (size_t i = 0; i < SqliteGameServices::kMaxWaiting; ++i) services.ReportScore("distance", 1);
  EXPECT_FALSE(Warned("cannot keep"));

  // Scores and achievements share the limit, and the new record is the one turned away: the count
  // stays at 1000 and the message names the score 2. The thousandth record itself was still taken
  // without a warning.
  services.ReportScore("distance", 2);
  services.UnlockAchievement("first_run");

  EXPECT_EQ(services.waiting(), SqliteGameServices::kMaxWaiting);
  EXPECT_TRUE(Warned("cannot keep the score 2: 1000 records already wait"));
  EXPECT_TRUE(Warned("cannot keep the achievement 'first_run'"));
}

// Binary mode keeps the bytes as they are, zeros included. A missing or empty file gives an empty
// string.
std::string Bytes(const std::filesystem::path& file) {
  std::ostringstream bytes;
  bytes << std::ifstream(file, std::ios::binary).rdbuf();
  return bytes.str();
}

struct UnusableCase {
  const char* name;
  // Turns the bytes of a database holding one score into those of an unusable one.
  std::function<std::string(std::string)> spoil;
};

class UnusableDatabaseTest : public SqliteGameServicesTest, public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusableDatabaseTest, IsMovedAsideByteForByteAndAFreshOneStarted) {
  const auto file = folder / "games.db";
  SqliteGameServices(file).ReportScore("distance", 5);
  const std::string spoilt = GetParam().spoil(Bytes(file));
  // The stream is a temporary, flushed and closed at the end of the statement, so Open() finds the
  // whole spoilt file.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << spoilt;

  auto services = Open();
  EXPECT_TRUE(Warned("the database is unusable"));
  EXPECT_TRUE(Warned("aside to '" + file.string() + ".corrupt'"));
  EXPECT_EQ(Bytes(folder / "games.db.corrupt"), spoilt);

  services->ReportScore("distance", 9);
  EXPECT_EQ(services->waiting(), 0u);
  services = Open();
  EXPECT_THAT(services->TopScores("distance", 10), ElementsAre(Entry(9, "2024-05-01T10:00:00Z")));
  EXPECT_FALSE(std::filesystem::exists(folder / "games.db.corrupt.1")) << "the new file is sound";
}

TEST_F(SqliteGameServicesTest, AnUnusableDatabaseThatCannotBeMovedAsideIsLeftAloneAndReportsWait) {
  if (geteuid() == 0) GTEST_SKIP() << "root can rename inside a read-only folder";
  const auto file = folder / "games.db";
  std::ofstream(file) << std::string(4096, 'x');
  // Renaming a file needs write permission on its folder, so this blocks the move aside while the
  // file itself can still be read.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
  auto services = Open();
  services->ReportScore("distance", 4);
  services->Advance(SqliteGameServices::kRetrySeconds);
  // Given back before the checks, so the folder can be cleaned up however they turn out.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);

  EXPECT_TRUE(Warned("left alone for this session"));
  EXPECT_EQ(Bytes(file), std::string(4096, 'x'));
  EXPECT_THAT(services->TopScores("distance", 10), ElementsAre(Entry(4, "2024-05-01T10:00:00Z")));
  EXPECT_EQ(services->waiting(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnusableDatabaseTest,
    ::testing::Values(UnusableCase{"Garbage", [](std::string) { return std::string(4096, 'x'); }},
                      UnusableCase{"DamagedPage",
                                   [](std::string bytes) {
                                     // The start of the second page is the header of the scores table.
                                     bytes.replace(4096, 16, std::string(16, '\xff'));
                                     // SQLite's file header lies at the start of the first page,
                                     // which is left as it was, so this file passes for a database
                                     // until more than the header is read. With the default page
                                     // size of 4096 bytes, offset 4096 is where the second page
                                     // begins.
                                     return bytes;
                                   }},
                      UnusableCase{"CutShort", [](std::string bytes) { return bytes.substr(0, bytes.size() / 2); }}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The table has one more required column and the file carries user_version 2. An insert that
// leaves out device would break the NOT NULL rule, so records cannot simply be added the way this
// build does.
void MakeNewerBuildsDatabase(const std::filesystem::path& file) {
  sqlite3* database = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(database,
                         "CREATE TABLE scores (id INTEGER PRIMARY KEY, leaderboard TEXT NOT NULL, score INTEGER NOT "
                         "NULL, reported_at TEXT NOT NULL, device TEXT NOT NULL);"
                         "INSERT INTO scores VALUES (1, 'distance', 99, '2030-01-01T00:00:00Z', 'phone');"
                         "PRAGMA user_version = 2",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(database);
}

void SetWritable(const std::filesystem::path& path, bool writable) {
  std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                               writable ? std::filesystem::perm_options::add : std::filesystem::perm_options::remove);
}

struct UnwritableCase {
  const char* name;
  // Puts the fault in the data folder `data`, whose database is `data/games.db`.
  std::function<void(const std::filesystem::path& data)> spoil;
  // Takes it away again; none for a fault that stays (a newer build's file).
  std::function<void(const std::filesystem::path& data)> mend;
  bool onlyWithoutRoot = false;  // root writes whatever the modes say
  bool device = false;           // the browser's in-memory files have no such devices

  // gtest finds this through the argument's type and prints the name instead of the struct's raw
  // bytes.
  friend void PrintTo(const UnwritableCase& c, std::ostream* out) { *out << c.name; }
};

class UnwritableDatabaseTest : public SqliteGameServicesTest, public ::testing::WithParamInterface<UnwritableCase> {
 protected:
  std::set<std::string> Pending(const std::filesystem::path& in) const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(in)) {
      if (entry.path().string().ends_with(".pending")) names.insert(entry.path().filename());
    }
    return names;
  }
};

// What a session could not write waits in a file, beside the database or in the temporary folder,
// and reaches the database at the first start that can write it; a newer build's file is never
// touched, and its records go on waiting.
TEST_P(UnwritableDatabaseTest, ItsRecordsWaitForTheNextStartAndNoneIsLost) {
  if (GetParam().onlyWithoutRoot && geteuid() == 0) GTEST_SKIP() << "root writes whatever the modes say";
#ifdef __EMSCRIPTEN__
  if (GetParam().device) GTEST_SKIP() << "the browser's in-memory files have no such device";
#endif
  // The data folder lies one level below the test's folder, so a case can take away its write
  // permission while tmp beside it stays writable.
  const auto data = folder / "data";
  const auto temporary = folder / "tmp";
  std::filesystem::create_directories(data);
  std::filesystem::create_directories(temporary);
  // The standard library looks up the temporary folder in TMPDIR, so records kept there land where
  // this test can count them.
  ScopedEnvironment temporaryFolder("TMPDIR", temporary.string());
  const auto file = data / "games.db";
  GetParam().spoil(data);
  // Only a regular file is read: behind a link to /dev/zero the bytes would never end, and a
  // folder has none to give.
  const std::string before = std::filesystem::is_regular_file(file) ? Bytes(file) : "";
  const auto open = [&] { return std::make_unique<SqliteGameServices>(file, [this] { return At(clockSeconds); }); };

  auto services = open();
  services->ReportScore("distance", 30);
  clockSeconds = 1;
  services->ReportScore("distance", 20);
  services->UnlockAchievement("first_run");
  EXPECT_EQ(services->waiting(), 3u);
  services.reset();
  EXPECT_TRUE(Warned("3 records that waited for the database are kept in '"));
  EXPECT_FALSE(Warned("lost"));
  // One file in one of the two places: a read-only data folder leaves just the temporary one.
  EXPECT_EQ(Pending(data).size() + Pending(temporary).size(), 1u);

  if (GetParam().mend) GetParam().mend(data);
  services = open();
  EXPECT_TRUE(Said("3 records an earlier session could not write are taken in"));
  // Holds with and without a mend: the records come from the database in the first case and from
  // the waiting ones in the second. The 99 in the newer build's table is not listed, so that file
  // does not feed the board.
  EXPECT_THAT(services->TopScores("distance", 10),
              ElementsAre(Entry(30, "2024-05-01T10:00:00Z"), Entry(20, "2024-05-01T10:00:01Z")));
  EXPECT_EQ(services->UnlockedAt("first_run"), "2024-05-01T10:00:01Z");
  // Without a mend the records taken in can only wait in memory again, and ending the session has
  // to put them back into a file for yet another start.
  if (!GetParam().mend) {
    EXPECT_EQ(services->waiting(), 3u);
    services.reset();
    EXPECT_EQ(Bytes(file), before) << "a newer build's database is left byte for byte";
    EXPECT_EQ(Pending(data).size(), 1u) << "its records still wait";
    return;
  }
  EXPECT_EQ(services->waiting(), 0u);
  EXPECT_THAT(Pending(data), IsEmpty());
  EXPECT_THAT(Pending(temporary), IsEmpty());
  // One more session shows that the records are not taken in again, which would double the two
  // scores.
  services = open();
  EXPECT_EQ(services->TopScores("distance", 10).size(), 2u) << "taken in once";
}

// Reading /dev/zero gives endless zeros, and a write to /dev/full fails as on a disk with no space
// left. Their mends remove the link, not the device behind it. The read-only cases are marked for
// runs without root and the two links as needing devices; a null mend sends the test down its
// shorter path.
INSTANTIATE_TEST_SUITE_P(
    Faults, UnwritableDatabaseTest,
    ::testing::Values(
        UnwritableCase{"ReadOnlyFile",
                       [](const auto& data) {
                         SqliteGameServices(data / "games.db");
                         SetWritable(data / "games.db", false);
                       },
                       [](const auto& data) { SetWritable(data / "games.db", true); }, true},
        UnwritableCase{"ReadOnlyFolder", [](const auto& data) { SetWritable(data, false); },
                       [](const auto& data) { SetWritable(data, true); }, true},
        UnwritableCase{"FolderInItsPlace",
                       [](const auto& data) { std::filesystem::create_directory(data / "games.db"); },
                       [](const auto& data) { std::filesystem::remove(data / "games.db"); }},
        UnwritableCase{"LinkToDevZero",
                       [](const auto& data) { std::filesystem::create_symlink("/dev/zero", data / "games.db"); },
                       [](const auto& data) { std::filesystem::remove(data / "games.db"); }, false, true},
        UnwritableCase{"FullDisk",
                       [](const auto& data) { std::filesystem::create_symlink("/dev/full", data / "games.db"); },
                       [](const auto& data) { std::filesystem::remove(data / "games.db"); }, false, true},
        UnwritableCase{"NewerBuildsDatabase", [](const auto& data) { MakeNewerBuildsDatabase(data / "games.db"); },
                       nullptr}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(SqliteGameServicesTest, AWaitingRecordsFileThatHoldsNoRecordsIsSetAside) {
  const auto pending = folder / "games.db.pending";
  // The first text is not JSON at all; the second is, but its one score has a board and no value,
  // so being well-formed is not enough.
  for (const std::string text : {"not json", R"({"scores": [{"leaderboard": "distance"}], "unlocks": []})"}) {
    std::ofstream(pending) << text;
    auto services = Open();
    EXPECT_EQ(services->waiting(), 0u);
    EXPECT_TRUE(Warned("Waiting records file '" + pending.string() + "' is unusable (it does not hold records)"));
    EXPECT_FALSE(std::filesystem::exists(pending));
    EXPECT_EQ(Bytes(folder / "games.db.pending.corrupt"), text);
    std::filesystem::remove(folder / "games.db.pending.corrupt");
  }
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

// Left unsynced, the board of a throwaway folder keeps its scores all the same while it lives.
TEST_F(SqliteGameServicesTest, AThrowawayBoardKeepsItsScores) {
  {
    // The inner scope ends this session before the same file is opened again below.
    SqliteGameServices board(
        folder / "games.db", [] { return At(0); }, engine::Durability::Throwaway);
    board.ReportScore("best", 12);
  }
  EXPECT_THAT(Open()->TopScores("best", 5), ElementsAre(Entry(12, "2024-05-01T10:00:00Z")));
}

}  // namespace
