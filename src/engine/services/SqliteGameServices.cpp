#include "engine/services/SqliteGameServices.hpp"

#include <algorithm>
#include <ctime>
#include <utility>

#include "engine/log/Log.hpp"
#include "engine/storage/AtomicFile.hpp"
#include "engine/storage/SaveListener.hpp"

namespace engine {

using Outcome = GamesDatabase::Outcome;

SqliteGameServices::SqliteGameServices(std::filesystem::path file, Clock clock, Durability durability)
    : file_(std::move(file)),
      durability_(durability),
      clock_(clock ? std::move(clock) : [] { return std::chrono::system_clock::now(); }) {
  // What an earlier session could not write goes in first: it was reported before anything now.
  if (!file_.empty()) {
    pending_.emplace(file_, durability_);
    waiting_ = pending_->TakeIn(kMaxWaiting);
    if (waiting() > 0) {
      Log::Message("Game services '" + file_.string() + "': " + std::to_string(waiting()) +
                   " records an earlier session could not write are taken in");
    }
  }
  if (waiting() > 0) {
    CatchUp();
  } else {
    Connect();
  }
}

// The last chance for what waits: nothing else runs now, so a lock is waited out longer. What the
// database still refuses waits in a file for the next start.
SqliteGameServices::~SqliteGameServices() {
  if (waiting() == 0) return;
  busyWaitMs_ = kClosingWaitMs;
  if (database_) database_->WaitWhenBusy(busyWaitMs_);
  CatchUp();
  if (waiting() == 0) return;
  const std::string records = std::to_string(waiting()) + " records that waited for the database";
  if (const auto kept = pending_ ? pending_->Keep(waiting_) : std::nullopt) {
    Warn(records + " are kept in '" + kept->string() + "' and written at the next start");
  } else {
    Warn(records + " are lost with this session");
  }
}

// Opens the database if it is not open. A file that is no sound database goes aside and a new one
// is started in its place.
bool SqliteGameServices::Connect() {
  if (database_) return true;
  if (leftAlone_) return false;
  // SQLite would take a link to /dev/zero for an empty database and write into nothing.
  if (!file_.empty() && !IsPlainFileOrNew(file_)) {
    Trouble("cannot open the database", "it is not a plain file (a folder, a device or a link to one)");
    return false;
  }
  auto database = std::make_unique<GamesDatabase>();
  Outcome outcome = database->Open(file_, busyWaitMs_, durability_);
  if (outcome == Outcome::kCorrupt) {
    Warn("the database is unusable (" + database->error() + "); it is moved aside and a new one started");
    database.reset();
    if (!SetAside()) return false;
    database = std::make_unique<GamesDatabase>();
    outcome = database->Open(file_, busyWaitMs_, durability_);
  }
  if (outcome != Outcome::kDone) {
    Trouble("cannot open the database", database->error());
    return false;
  }
  database_ = std::move(database);
  return true;
}

// A rollback journal beside it has been played back or dropped by SQLite on opening, before the
// damage showed, so only the file itself goes.
bool SqliteGameServices::SetAside() {
  database_.reset();
  const bool moved = MoveAsideCorrupt(file_);
  if (!moved) {
    leftAlone_ = true;
    Warn("the unusable database is left alone for this session; what is reported waits in memory");
  }
  return moved;
}

// Writes what waits, oldest first, stopping at the first failure so the order is kept.
void SqliteGameServices::CatchUp() {
  if (!Connect()) return;
  const bool wrote = waiting() > 0;
  Outcome outcome = WriteWaiting();
  if (outcome == Outcome::kCorrupt) {
    Warn("the database turned out unusable (" + database_->error() + "); it is moved aside and a new one started");
    if (SetAside() && Connect()) outcome = WriteWaiting();
  }
  if (outcome != Outcome::kDone) {
    Trouble("cannot write to the database", database_ ? database_->error() : "it is left alone");
    return;
  }
  if (inTrouble_) Log::Message("Game services '" + file_.string() + "': the database takes records again");
  inTrouble_ = false;
  if (pending_) pending_->Remove();
  if (wrote && !file_.empty()) TellSaved(file_);
}

Outcome SqliteGameServices::WriteWaiting() {
  for (auto& unlocks = waiting_.unlocks; !unlocks.empty(); unlocks.pop_front()) {
    const WaitingRecords::Unlock& unlock = unlocks.front();
    if (Outcome outcome = database_->InsertUnlock(unlock.achievement, unlock.unlockedAt); outcome != Outcome::kDone) {
      return outcome;
    }
  }
  for (auto& scores = waiting_.scores; !scores.empty(); scores.pop_front()) {
    const WaitingRecords::Score& score = scores.front();
    if (Outcome outcome = database_->InsertScore(score.leaderboard, score.score, score.reportedAt);
        outcome != Outcome::kDone) {
      return outcome;
    }
  }
  return Outcome::kDone;
}

bool SqliteGameServices::HasRoom(std::string_view what) const {
  if (waiting() < kMaxWaiting) return true;
  Warn("cannot keep " + std::string(what) + ": " + std::to_string(waiting()) +
       " records already wait for the database");
  return false;
}

// Said once until the database takes records again, however often it is tried meanwhile.
void SqliteGameServices::Trouble(std::string_view what, std::string_view why) {
  if (inTrouble_) return;
  inTrouble_ = true;
  Warn(std::string(what) + ": " + std::string(why) + "; " + std::to_string(waiting()) +
       " records wait in memory and it is tried again later; what still waits at the end of the session is kept "
       "for the next start");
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
  Log::Warning("Game services '" + file_.string() + "': " + std::string(what));
}

// A record that finds others waiting joins them: the database is failing, and the next try comes
// with the timer rather than holding up this frame again.
void SqliteGameServices::ReportScore(std::string_view leaderboard, int64_t score) {
  if (!HasRoom("the score " + std::to_string(score))) return;
  waiting_.scores.push_back({std::string(leaderboard), score, Now()});
  if (waiting() == 1) CatchUp();
}

void SqliteGameServices::UnlockAchievement(std::string_view achievement) {
  const bool waitsAlready = std::any_of(waiting_.unlocks.begin(), waiting_.unlocks.end(),
                                        [&](const auto& unlock) { return unlock.achievement == achievement; });
  if (waitsAlready || !HasRoom("the achievement '" + std::string(achievement) + "'")) return;
  waiting_.unlocks.push_back({std::string(achievement), Now()});
  if (waiting() == 1) CatchUp();
}

void SqliteGameServices::Advance(float deltaTime) {
  if ((database_ && waiting() == 0) || leftAlone_) return;
  sinceTry_ += deltaTime;
  if (sinceTry_ < kRetrySeconds) return;
  sinceTry_ = 0.0f;
  CatchUp();
}

void SqliteGameServices::ShowLeaderboard() {
  ++leaderboardRequests_;
  Log::Message("Leaderboard asked for");
}

std::vector<LeaderboardEntry> SqliteGameServices::TopScores(std::string_view leaderboard, int count) const {
  std::vector<LeaderboardEntry> entries;
  if (count <= 0) return entries;
  if (database_ && database_->ReadTopScores(leaderboard, count, entries) != Outcome::kDone) {
    Warn("cannot read the leaderboard '" + std::string(leaderboard) + "': " + database_->error());
  }
  // Waiting scores were reported after every written one, so a stable sort keeps ties in report order.
  for (const WaitingRecords::Score& score : waiting_.scores) {
    if (score.leaderboard == leaderboard) entries.push_back(LeaderboardEntry{score.score, score.reportedAt});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.score > b.score; });
  if (entries.size() > static_cast<size_t>(count)) entries.resize(static_cast<size_t>(count));
  return entries;
}

bool SqliteGameServices::IsUnlocked(std::string_view achievement) const { return UnlockedAt(achievement).has_value(); }

std::optional<std::string> SqliteGameServices::UnlockedAt(std::string_view achievement) const {
  std::optional<std::string> unlockedAt;
  if (database_ && database_->ReadUnlockTime(achievement, unlockedAt) != Outcome::kDone) {
    Warn("cannot read the achievement '" + std::string(achievement) + "': " + database_->error());
  }
  if (unlockedAt) return unlockedAt;
  for (const WaitingRecords::Unlock& unlock : waiting_.unlocks) {
    if (unlock.achievement == achievement) return unlock.unlockedAt;
  }
  return std::nullopt;
}

}  // namespace engine
