#include "engine/services/SqliteGameServices.hpp"

#include <sqlite3.h>

#include <ctime>
#include <utility>

#include "engine/log/Log.hpp"

namespace engine {
namespace {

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
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
  ResetWhenDone(const ResetWhenDone&) = delete;
  ResetWhenDone& operator=(const ResetWhenDone&) = delete;
  sqlite3_stmt* statement;
};

// A null pointer would bind SQL NULL, which an empty name must not become.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_TRANSIENT,
                             SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = sqlite3_column_text(statement, column);
  return text ? std::string(reinterpret_cast<const char*>(text),
                            static_cast<size_t>(sqlite3_column_bytes(statement, column)))
              : std::string();
}

}  // namespace

void SqliteGameServices::Finalize::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqliteGameServices::SqliteGameServices(std::filesystem::path file, Clock clock)
    : file_(std::move(file)), clock_(clock ? std::move(clock) : [] { return std::chrono::system_clock::now(); }) {
  if (!Open()) Close();
}

SqliteGameServices::~SqliteGameServices() { Close(); }

bool SqliteGameServices::Open() {
  // Without a file (a scene given no data folder) the board lives as long as the session.
  const char* name = file_.empty() ? ":memory:" : file_.c_str();
  if (sqlite3_open_v2(name, &database_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    Warn("cannot open the database");
    return false;
  }
  for (std::string_view sql : kSchema) {
    Statement statement = Prepare(sql);
    if (!statement || sqlite3_step(statement.get()) != SQLITE_DONE) {
      Warn("cannot create the tables");
      return false;
    }
  }
  insertScore_ = Prepare("INSERT INTO scores (leaderboard, score, reported_at) VALUES (?1, ?2, ?3)");
  topScores_ = Prepare("SELECT score, reported_at FROM scores WHERE leaderboard = ?1 ORDER BY score DESC, id LIMIT ?2");
  insertAchievement_ =
      Prepare("INSERT INTO achievements (name, unlocked_at) VALUES (?1, ?2) ON CONFLICT (name) DO NOTHING");
  achievementTime_ = Prepare("SELECT unlocked_at FROM achievements WHERE name = ?1");
  if (!insertScore_ || !topScores_ || !insertAchievement_ || !achievementTime_) {
    Warn("cannot prepare its queries");
    return false;
  }
  return true;
}

// Statements go before the connection: SQLite will not close a connection that still has some.
void SqliteGameServices::Close() {
  insertScore_.reset();
  topScores_.reset();
  insertAchievement_.reset();
  achievementTime_.reset();
  sqlite3_close(database_);
  database_ = nullptr;
}

SqliteGameServices::Statement SqliteGameServices::Prepare(std::string_view sql) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(database_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
  return Statement(statement);
}

std::string SqliteGameServices::Now() const {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(clock_());
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

void SqliteGameServices::Warn(std::string_view what) const {
  const char* reason = database_ ? sqlite3_errmsg(database_) : "out of memory";
  Log::Warning("Game services '" + file_.string() + "': " + std::string(what) + ": " + reason);
}

void SqliteGameServices::ReportScore(std::string_view leaderboard, int64_t score) {
  if (!IsInitialised()) return;
  sqlite3_stmt* statement = insertScore_.get();
  ResetWhenDone done(statement);
  BindText(statement, 1, leaderboard);
  sqlite3_bind_int64(statement, 2, score);
  BindText(statement, 3, Now());
  if (sqlite3_step(statement) != SQLITE_DONE) Warn("cannot keep the score " + std::to_string(score));
}

void SqliteGameServices::UnlockAchievement(std::string_view achievement) {
  if (!IsInitialised()) return;
  sqlite3_stmt* statement = insertAchievement_.get();
  ResetWhenDone done(statement);
  BindText(statement, 1, achievement);
  BindText(statement, 2, Now());
  if (sqlite3_step(statement) != SQLITE_DONE) Warn("cannot keep the achievement '" + std::string(achievement) + "'");
}

void SqliteGameServices::ShowLeaderboard() {
  if (!IsInitialised()) return;
  ++leaderboardRequests_;
  Log::Message("Leaderboard asked for");
}

std::vector<LeaderboardEntry> SqliteGameServices::TopScores(std::string_view leaderboard, int count) const {
  std::vector<LeaderboardEntry> entries;
  if (!IsInitialised() || count <= 0) return entries;
  sqlite3_stmt* statement = topScores_.get();
  ResetWhenDone done(statement);
  BindText(statement, 1, leaderboard);
  sqlite3_bind_int(statement, 2, count);
  int result = SQLITE_ROW;
  while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
    entries.push_back(LeaderboardEntry{sqlite3_column_int64(statement, 0), ColumnText(statement, 1)});
  }
  if (result != SQLITE_DONE) Warn("cannot read the leaderboard '" + std::string(leaderboard) + "'");
  return entries;
}

bool SqliteGameServices::IsUnlocked(std::string_view achievement) const { return UnlockedAt(achievement).has_value(); }

std::optional<std::string> SqliteGameServices::UnlockedAt(std::string_view achievement) const {
  if (!IsInitialised()) return std::nullopt;
  sqlite3_stmt* statement = achievementTime_.get();
  ResetWhenDone done(statement);
  BindText(statement, 1, achievement);
  const int result = sqlite3_step(statement);
  if (result == SQLITE_ROW) return ColumnText(statement, 0);
  if (result != SQLITE_DONE) Warn("cannot read the achievement '" + std::string(achievement) + "'");
  return std::nullopt;
}

}  // namespace engine
