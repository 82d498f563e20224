/*
 * Stores scores and achievement unlocks in SQLite and turns SQLite's result codes into outcomes.
 * Open must succeed first: it checks the version and the pages, makes the tables, then prepares
 * the four statements that the insert and read methods reuse. Those methods bind their arguments,
 * step, and pass the code to Result, which keeps the message for error(). ProblemWithCopy runs
 * similar checks on bytes in memory, through a connection of its own.
 */
#include "engine/services/GamesDatabase.hpp"

#include <sqlite3.h>

#include <string>

namespace engine {
namespace {

// IF NOT EXISTS lets these run at every opening, but it also means an edited column list does not
// reach a table that already exists. The index has the order of the top-scores query, so SQLite
// can stop after the first rows instead of sorting a whole leaderboard.
constexpr std::string_view kSchema[] = {
    "CREATE TABLE IF NOT EXISTS scores ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " leaderboard TEXT NOT NULL,"
    " score INTEGER NOT NULL,"
    " reported_at TEXT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS scores_by_rank ON scores (leaderboard, score DESC, id)",
    "CREATE TABLE IF NOT EXISTS achievements ("
    " name TEXT PRIMARY KEY,"
    " unlocked_at TEXT NOT NULL)",
};

// Resets a cached statement once a call is done with it, so no read stays open and the next
// call binds afresh.
struct ResetWhenDone {
  explicit ResetWhenDone(sqlite3_stmt* used) : statement(used) {}
  ~ResetWhenDone() {
    // Resetting alone keeps the bound values, so they are cleared separately.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
  ResetWhenDone(const ResetWhenDone&) = delete;
  ResetWhenDone& operator=(const ResetWhenDone&) = delete;
  sqlite3_stmt* statement;
};

// A null pointer would bind SQL NULL, which an empty name must not become.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // The length is passed in bytes, so the view needs no terminating zero. SQLITE_TRANSIENT makes
  // SQLite take its own copy, so the caller's text need not outlive the call.
  return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_TRANSIENT,
                             SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  // The text is fetched before its byte count, so the count is that of the UTF-8 form. SQLite's
  // pointer lasts only until the statement moves on, hence the copy; SQL NULL becomes an empty
  // string.
  const auto* text = sqlite3_column_text(statement, column);
  return text ? std::string(reinterpret_cast<const char*>(text),
                            static_cast<size_t>(sqlite3_column_bytes(statement, column)))
              : std::string();
}

}  // namespace

void GamesDatabase::Finalize::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

// Statements go before the connection: SQLite will not close a connection that still has some.
GamesDatabase::~GamesDatabase() {
  // Members are destroyed only after this body has run, which would be too late for the close
  // below.
  insertScore_.reset();
  topScores_.reset();
  insertAchievement_.reset();
  achievementTime_.reset();
  sqlite3_close(database_);
}

GamesDatabase::Outcome GamesDatabase::Open(const std::filesystem::path& file, int busyWaitMs, Durability durability) {
  const char* name = file.empty() ? ":memory:" : file.c_str();
  // SQLite hands back a connection even when opening fails; the destructor closes it.
  int code = sqlite3_open_v2(name, &database_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) return Result(code);
  // Set before the first statement reads the file, so that the checks below already wait for
  // locks.
  WaitWhenBusy(busyWaitMs);
  if (durability == Durability::Throwaway) {
    // This setting belongs to the connection and is not stored in the file, so it does not break
    // the rule that nothing is written before the version check.
    code = sqlite3_exec(database_, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return Result(code);
  }
  int version = 0;
  if (Outcome checked = CheckVersion(version); checked != Outcome::kDone) return checked;
  // Damage is looked for before the tables are made, so a corrupt file is not written to.
  if (Outcome checked = Check(); checked != Outcome::kDone) return checked;
  for (std::string_view sql : kSchema) {
    Statement statement = Prepare(sql, code);
    // A failed Prepare skips the step, and its code then fails the SQLITE_DONE test below. CREATE
    // statements give no rows, so success is SQLITE_DONE.
    if (code == SQLITE_OK) code = sqlite3_step(statement.get());
    if (code != SQLITE_DONE) return Result(code);
  }
  // Files of the builds before the version was kept have these very tables.
  if (version < kSchemaVersion) {
    const std::string stamp = "PRAGMA user_version = " + std::to_string(kSchemaVersion);
    code = sqlite3_exec(database_, stamp.c_str(), nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return Result(code);
  }
  // Each Prepare runs only if the one before it succeeded, so the first failing code is the one
  // that reaches Result.
  insertScore_ = Prepare("INSERT INTO scores (leaderboard, score, reported_at) VALUES (?1, ?2, ?3)", code);
  if (code == SQLITE_OK) {
    topScores_ =
        Prepare("SELECT score, reported_at FROM scores WHERE leaderboard = ?1 ORDER BY score DESC, id LIMIT ?2", code);
  }
  if (code == SQLITE_OK) {
    insertAchievement_ =
        Prepare("INSERT INTO achievements (name, unlocked_at) VALUES (?1, ?2) ON CONFLICT (name) DO NOTHING", code);
  }
  if (code == SQLITE_OK) achievementTime_ = Prepare("SELECT unlocked_at FROM achievements WHERE name = ?1", code);
  return Result(code);
}

// Read before anything is written: a newer build's file stays byte for byte as it was.
GamesDatabase::Outcome GamesDatabase::CheckVersion(int& version) {
  int code = SQLITE_OK;
  Statement read = Prepare("PRAGMA user_version", code);
  if (code == SQLITE_OK) code = sqlite3_step(read.get());
  if (code != SQLITE_ROW) return Result(code);
  version = sqlite3_column_int(read.get(), 0);
  if (version <= kSchemaVersion) return Outcome::kDone;
  error_ = "its schema version " + std::to_string(version) + " is newer than this build's " +
           std::to_string(kSchemaVersion) + ": a newer build wrote it, and it is left as it is";
  return Outcome::kNewer;
}

// Reads every page once: a file that opens but is damaged inside shows here rather than on some
// later insert. The game's database is small, so this costs little at start-up.
GamesDatabase::Outcome GamesDatabase::Check() {
  int code = SQLITE_OK;
  // The argument 1 stops at the first problem, so the single row read holds either "ok" or that
  // problem.
  Statement check = Prepare("PRAGMA quick_check(1)", code);
  if (code == SQLITE_OK) code = sqlite3_step(check.get());
  if (code != SQLITE_ROW) return Result(code);
  const std::string verdict = ColumnText(check.get(), 0);
  if (verdict == "ok") return Outcome::kDone;
  error_ = verdict;
  return Outcome::kCorrupt;
}

std::optional<std::string> GamesDatabase::ProblemWithCopy(std::string_view bytes) {
  // SQLite reads the bytes in place and, read-only, never writes to them; they outlive the connection.
  std::string image(bytes);
  GamesDatabase copy;
  int code = sqlite3_open_v2(":memory:", &copy.database_, SQLITE_OPEN_READWRITE, nullptr);
  if (code == SQLITE_OK) {
    // Without SQLITE_DESERIALIZE_FREEONCLOSE the buffer still belongs to image, and SQLite does
    // not free it.
    code = sqlite3_deserialize(copy.database_, "main", reinterpret_cast<unsigned char*>(image.data()),
                               static_cast<sqlite3_int64>(image.size()), static_cast<sqlite3_int64>(image.size()),
                               SQLITE_DESERIALIZE_READONLY);
  }
  if (code != SQLITE_OK) return "it cannot be opened: " + std::string(sqlite3_errstr(code));
  int version = 0;
  if (copy.CheckVersion(version) != Outcome::kDone) return copy.error_;
  // Unlike the quick_check at start-up, this also compares the indexes with their tables.
  Statement check = copy.Prepare("PRAGMA integrity_check(1)", code);
  if (code == SQLITE_OK) code = sqlite3_step(check.get());
  if (code != SQLITE_ROW) return "it is not a sound database: " + std::string(sqlite3_errmsg(copy.database_));
  const std::string verdict = ColumnText(check.get(), 0);
  if (verdict != "ok") return "it is damaged: " + verdict;
  return std::nullopt;
}

GamesDatabase::Statement GamesDatabase::Prepare(std::string_view sql, int& result) {
  sqlite3_stmt* statement = nullptr;
  result = sqlite3_prepare_v2(database_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
  return Statement(statement);
}

GamesDatabase::Outcome GamesDatabase::Result(int code) const {
  // Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and 779
  // & 0xff is 11, SQLITE_CORRUPT. A success leaves the previous error_ in place, so it means
  // something only after a failed outcome.
  const int primary = code & 0xff;
  if (primary == SQLITE_OK || primary == SQLITE_ROW || primary == SQLITE_DONE) return Outcome::kDone;
  error_ = database_ ? sqlite3_errmsg(database_) : sqlite3_errstr(code);
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? Outcome::kCorrupt : Outcome::kFailed;
}

void GamesDatabase::WaitWhenBusy(int milliseconds) { sqlite3_busy_timeout(database_, milliseconds); }

GamesDatabase::Outcome GamesDatabase::InsertScore(std::string_view leaderboard, int64_t score,
                                                  std::string_view reportedAt) {
  sqlite3_stmt* statement = insertScore_.get();
  ResetWhenDone done(statement);
  BindText(statement, 1, leaderboard);
  sqlite3_bind_int64(statement, 2, score);
  BindText(statement, 3, reportedAt);
  // Result reads the connection's message before done resets the statement, as the return value is
  // worked out before locals are destroyed.
  return Result(sqlite3_step(statement));
}

GamesDatabase::Outcome GamesDatabase::InsertUnlock(std::string_view achievement, std::string_view unlockedAt) {
  sqlite3_stmt* statement = insertAchievement_.get();
  ResetWhenDone done(statement);
  BindText(statement, 1, achievement);
  BindText(statement, 2, unlockedAt);
  // A name already unlocked also ends in SQLITE_DONE, so a repeat reports kDone while the earlier
  // time stays.
  return Result(sqlite3_step(statement));
}

GamesDatabase::Outcome GamesDatabase::ReadTopScores(std::string_view leaderboard, int count,
                                                    std::vector<LeaderboardEntry>& entries) const {
  sqlite3_stmt* statement = topScores_.get();
  ResetWhenDone done(statement);
  BindText(statement, 1, leaderboard);
  // SQLite takes a negative LIMIT as no limit, so a negative count reads the whole leaderboard.
  sqlite3_bind_int(statement, 2, count);
  int code = SQLITE_ROW;
  while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
    entries.push_back(LeaderboardEntry{sqlite3_column_int64(statement, 0), ColumnText(statement, 1)});
  }
  // Rows are appended to what entries already held, but a failure part way empties it altogether,
  // so no partial list is left.
  if (code != SQLITE_DONE) entries.clear();
  return Result(code);
}

GamesDatabase::Outcome GamesDatabase::ReadUnlockTime(std::string_view achievement,
                                                     std::optional<std::string>& unlockedAt) const {
  sqlite3_stmt* statement = achievementTime_.get();
  ResetWhenDone done(statement);
  BindText(statement, 1, achievement);
  const int code = sqlite3_step(statement);
  // A name not yet unlocked gives no row: the outcome is still kDone and unlockedAt keeps the
  // value the caller passed in, so pass it empty to tell the two apart.
  if (code == SQLITE_ROW) unlockedAt = ColumnText(statement, 0);
  return Result(code);
}

}  // namespace engine
