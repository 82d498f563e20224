/*
 * Checks the archive that carries a player's save files from one data folder to another. The path
 * under test runs from a folder through Collect and ToText to text, then through Parse back to an
 * archive, and through ReplaceSavesIn into a folder. Helpers fill a folder as a player would, or
 * put together archive texts and databases by hand with faults that Collect would not be asked to
 * produce. The tests then compare folders byte for byte, and match the reasons given for refusals.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/GamesDatabase.hpp"
#include "engine/storage/AtomicFile.hpp"
#include "engine/storage/StateFile.hpp"
#include "engine/util/Base64.hpp"
#include "platform/session/FreshDataFolder.hpp"
#include "platform/session/SavedState.hpp"
#include "platform/session/SavesArchive.hpp"
#include "platform/session/Ticket.hpp"
#include "platform/session/TicketPool.hpp"

namespace {

using platform::session::FreshDataFolder;
using platform::session::SavedState;
using platform::session::SavesArchive;

// Every field is set, so a field lost on the way shows up when the whole state is compared.
const SavedState kPlayer{.highScore = 512,
                         .diamond = 47,
                         .tutorialLearned = 7,
                         .deathLessons = 4,
                         .buySave = R"({"charactersBuyed":[0,2,3],"characterSelected":2})"};

std::string FileIn(const std::filesystem::path& folder, const std::string& name) {
  return engine::ReadFileUpTo(folder / name, SavesArchive::kMaxBytes).bytes;
}

// Every file of a folder, byte for byte.
std::map<std::string, std::string> Files(const std::filesystem::path& folder) {
  // Keyed by file name, so two folders compare equal whatever order the directory is listed in.
  // Subfolders are not descended into.
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    files[entry.path().filename().string()] = FileIn(folder, entry.path().filename().string());
  }
  return files;
}

// Reads up to ten scores through the game's own database class, in the order it returns them. A
// failed open is reported with EXPECT because ASSERT cannot be used in a function that returns a
// value.
std::vector<int64_t> TopScores(const std::filesystem::path& folder) {
  engine::GamesDatabase database;
  EXPECT_EQ(database.Open(folder / "games.db"), engine::GamesDatabase::Outcome::kDone) << database.error();
  std::vector<engine::LeaderboardEntry> entries;
  database.ReadTopScores("leaderboard", 10, entries);
  std::vector<int64_t> scores;
  for (const auto& entry : entries) scores.push_back(entry.score);
  return scores;
}

// A player's folder as the game leaves it: settings, the shop, a few runs in games.db, an online
// account and a kept ticket.
void MakePlayer(const std::filesystem::path& folder) {
  ASSERT_TRUE(kPlayer.SeedInto(folder));
  engine::GamesDatabase database;
  ASSERT_EQ(database.Open(folder / "games.db"), engine::GamesDatabase::Outcome::kDone);
  // Inserted out of order, so that reading back 512, 300, 90 shows the ranking is by score and not
  // by insertion.
  for (int score : {512, 90, 300}) database.InsertScore("leaderboard", score, "2025-01-02T03:04:05Z");
  ASSERT_TRUE(engine::WriteFileAtomically(
      folder / "online.json", R"({"server":"https://scores.example","player":7,"token":"t","name":"Ann"})"));
  platform::session::TicketPool(folder).Add(
      {.id = "k1", .seed = 9, .issuedAt = 100, .expiresAt = 4000000000, .rules = "1", .player = 7});
}

// On failure this reports the problem and returns an empty text, which Parse refuses, so the
// calling test does not go on with half an archive.
std::string ArchiveOf(const std::filesystem::path& folder) {
  std::string problem;
  const auto archive = SavesArchive::Collect(folder, problem);
  EXPECT_TRUE(archive) << problem;
  return archive ? archive->ToText() : std::string();
}

// A bare archive holding these parts as they are.
std::string ArchiveWith(const std::map<std::string, std::string>& saves, int version = SavesArchive::kVersion) {
  // Written by hand so that a test can use a file name, a version or contents that a real export
  // would not have. The names go in unescaped and must therefore hold no quotes or backslashes;
  // the contents may be any bytes, since they are Base64 encoded.
  std::string text = R"({"format":"flipstep-saves","version":)" + std::to_string(version) + R"(,"saves":{)";
  for (const auto& [file, bytes] : saves) {
    // Right after the opening brace no comma is due; after an entry the text ends in a quote, so
    // the next one is set off by a comma.
    if (text.back() != '{') text += ",";
    text += "\"" + file + "\":\"" + engine::Base64Encode(bytes) + "\"";
  }
  return text + "}}";
}

// A real games database, with `afterwards` run on it once it is filled.
std::string Database(const std::string& afterwards) {
  const auto scratch = FreshDataFolder::Create();
  sqlite3* db = nullptr;
  sqlite3_open((scratch->path() / "x.db").c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE scores (id INTEGER PRIMARY KEY, leaderboard TEXT, score INTEGER, reported_at TEXT)",
               nullptr, nullptr, nullptr);
  // kDamage later rewrites only this index's definition. The stored entries stay ordered by score
  // while the schema then claims reported_at.
  sqlite3_exec(db, "CREATE INDEX by_score ON scores (score)", nullptr, nullptr, nullptr);
  // Fills in 2000 rows. Row 143, for example, gets the score 143 * 7 % 1000 = 1.
  sqlite3_exec(db,
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
               "INSERT INTO scores SELECT i, 'leaderboard', i * 7 % 1000, 'then' FROM n",
               nullptr, nullptr, nullptr);
  sqlite3_exec(db, afterwards.c_str(), nullptr, nullptr, nullptr);
  // Closed before the file is read, so the bytes returned are those of a finished database.
  sqlite3_close(db);
  return FileIn(scratch->path(), "x.db");
}

// An index that no longer matches its table: the file opens and reads, and only a full check finds it.
constexpr const char* kDamage =
    "PRAGMA writable_schema = ON;"
    "UPDATE sqlite_master SET sql = 'CREATE INDEX by_score ON scores (reported_at)' WHERE name = 'by_score'";

TEST(SavesArchiveTest, AnExportImportedIntoAFreshFolderPlaysOnTheSameSaves) {
  const auto exported = FreshDataFolder::Create();
  const auto fresh = FreshDataFolder::Create();
  MakePlayer(exported->path());
  std::string problem;
  const auto archive = SavesArchive::Parse(ArchiveOf(exported->path()), problem);
  ASSERT_TRUE(archive) << problem;
  // ReplaceSavesIn gives back nothing when it succeeds.
  ASSERT_EQ(archive->ReplaceSavesIn(fresh->path()), std::nullopt);

  EXPECT_EQ(SavedState::Read(fresh->path()), kPlayer) << "the best, the diamonds, the lessons and the characters";
  EXPECT_EQ(TopScores(fresh->path()), (std::vector<int64_t>{512, 300, 90}));
  for (const char* file : {"settings.json", "BuySave.json", "games.db", "online.json", "tickets.json"}) {
    // TopScores has already opened the fresh folder's games.db, so this also requires that opening
    // and reading it leave its bytes alone.
    EXPECT_EQ(FileIn(fresh->path(), file), FileIn(exported->path(), file)) << file;
  }
  EXPECT_FALSE(std::filesystem::exists(fresh->path() / SavesArchive::kReplacedFile)) << "nothing was there to keep";
}

// An import replaces the saves as a whole: what the archive lacks goes too, and all that was there
// is kept first as an archive of its own, which imports back.
TEST(SavesArchiveTest, TheSavesAnImportReplacesAreKeptAsAnArchiveFirst) {
  const auto played = FreshDataFolder::Create();
  MakePlayer(played->path());
  const auto before = Files(played->path());
  // The fields not named keep their defaults, as must those read from an archive that has only two
  // settings and no shop record.
  const SavedState other{.highScore = 3, .diamond = 1};
  std::string problem;
  const auto archive = SavesArchive::Parse(ArchiveWith({{"settings.json", R"({"HighScore":3,"Diamond":1})"}}), problem);
  ASSERT_TRUE(archive) << problem;
  ASSERT_EQ(archive->ReplaceSavesIn(played->path()), std::nullopt);
  EXPECT_EQ(SavedState::Read(played->path()), other);
  for (const char* gone : {"BuySave.json", "games.db", "online.json", "tickets.json"}) {
    EXPECT_FALSE(std::filesystem::exists(played->path() / gone)) << gone;
  }

  const auto kept = SavesArchive::ReadFile(played->path() / SavesArchive::kReplacedFile, problem);
  ASSERT_TRUE(kept) << problem;
  ASSERT_EQ(kept->ReplaceSavesIn(played->path()), std::nullopt);
  auto after = Files(played->path());
  // The import added this file and the first snapshot does not have it. All else must match, so a
  // stray file left behind by either import would fail the comparison too.
  after.erase(SavesArchive::kReplacedFile);
  EXPECT_EQ(after, before);
}

TEST(SavesArchiveTest, ABadArchiveIsRefusedWithItsReasonAndNothingOnDiskChanges) {
  const auto played = FreshDataFolder::Create();
  MakePlayer(played->path());
  const std::string good = ArchiveOf(played->path());
  const std::string settings = FileIn(played->path(), "settings.json");
  struct Case {
    std::string text;
    std::string reason;
  };
  // The cases go from the outer text inwards: the format, the version, the list of saves, the file
  // names, the encoding and then each file's contents. Where a good settings.json stands beside a
  // bad shop record, the whole archive must still be refused. The last case is a single byte over
  // StateFile::kMaxBytes.
  const Case cases[] = {
      {"", "not a Flipstep saves file"},
      {"a saves file, honest", "not a Flipstep saves file"},
      {good.substr(0, good.size() / 2), "cut short"},
      {R"({"format":"other","version":1,"saves":{}})", "not a Flipstep saves file"},
      {R"({"format":"flipstep-saves","saves":{}})", "no format version"},
      {ArchiveWith({{"settings.json", settings}}, 2),
       "a newer version of the game wrote it (format 2; this one reads 1)"},
      {R"({"format":"flipstep-saves","version":1,"saves":[]})", "holds no saves"},
      {ArchiveWith({{"../settings.json", settings}}), "'../settings.json', which is not a save of this game"},
      {R"({"format":"flipstep-saves","version":1,"saves":{"settings.json":"e30=!"}})", "settings.json is not Base64"},
      {ArchiveWith({{"settings.json", R"({"HighScore":"lots"})"}}), "settings.json: it is not a JSON object of 32-bit"},
      {ArchiveWith({{"settings.json", settings}, {"BuySave.json", R"({"charactersBuyed":7})"}}),
       "BuySave.json: it is not a shop record"},
      {ArchiveWith({{"games.db", "these bytes were never a database"}}), "games.db: file is not a database"},
      {ArchiveWith({{"games.db", Database(kDamage)}}), "games.db: it is damaged: "},
      {ArchiveWith({{"games.db", Database("PRAGMA user_version = 2")}}), "games.db: its schema version 2 is newer"},
      {ArchiveWith({{"tickets.json", R"({"tickets":[{"ticket":"k"}]})"}}), "tickets.json: it holds something"},
      {ArchiveWith({{"online.json", "[]"}}), "online.json: it is not a JSON object"},
      {ArchiveWith({{"settings.json", std::string(engine::StateFile::kMaxBytes + 1, ' ')}}),
       "settings.json is larger than the game reads"},
  };
  // Taken after the good archive was collected, so only the refused parses lie between the two
  // snapshots.
  const auto before = Files(played->path());
  for (const Case& c : cases) {
    // A new string for each case, so a reason left by an earlier one cannot match.
    std::string problem;
    EXPECT_FALSE(SavesArchive::Parse(c.text, problem)) << c.reason;
    EXPECT_NE(problem.find(c.reason), std::string::npos) << "said: " << problem;
  }
  EXPECT_EQ(Files(played->path()), before);
}

}  // namespace
