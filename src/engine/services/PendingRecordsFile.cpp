/*
 * Carries records from one session to the next in a JSON file. The constructor lists the places to
 * try, TakeIn() reads them and marks those it used, and then either Remove() deletes the marked
 * files or Keep() writes the records out again. The takenIn marks tie these together: Keep() and
 * Remove() delete no unmarked file. Keep() must be given any taken-in records that are still
 * unsaved, because it may overwrite one file and deletes the other marked ones.
 */
#include "engine/services/PendingRecordsFile.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/log/Log.hpp"
#include "engine/storage/SaveListener.hpp"

namespace engine {
namespace {

constexpr std::string_view kWhat = "Waiting records";
constexpr std::string_view kFallback = "they are not taken in";

// FNV-1a: the same path gives the same name in every session and with every build.
std::string Digest(std::string_view text) {
  uint64_t hash = 14695981039346656037ull;
  // The cast makes a byte above 127 count the same whether char is signed or not; the
  // multiplication wraps at 64 bits, as the hash requires.
  for (const char c : text) hash = (hash ^ static_cast<uint8_t>(c)) * 1099511628211ull;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

// Named after the database's whole path, so two data folders never share a file there.
std::optional<std::filesystem::path> TemporaryPlace(const std::filesystem::path& database) {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  if (error) return std::nullopt;
  // Made absolute and tidied first, so 'games.db' and './games.db' give one name in the same
  // working folder.
  const std::filesystem::path whole = std::filesystem::absolute(database, error).lexically_normal();
  if (error) return std::nullopt;
  return folder / (database.filename().string() + "." + Digest(whole.string()) + ".pending");
}

// Anyone may put a file under that name in a shared temporary folder: only the player's own is read.
bool IsOwn(const std::filesystem::path& file) {
  struct stat info {};
  return stat(file.c_str(), &info) == 0 && info.st_uid == geteuid();
}

nlohmann::json ToJson(const WaitingRecords& records) {
  nlohmann::json scores = nlohmann::json::array();
  for (const auto& score : records.scores) {
    scores.push_back({{"leaderboard", score.leaderboard}, {"score", score.score}, {"reportedAt", score.reportedAt}});
  }
  nlohmann::json unlocks = nlohmann::json::array();
  for (const auto& unlock : records.unlocks) {
    unlocks.push_back({{"achievement", unlock.achievement}, {"unlockedAt", unlock.unlockedAt}});
  }
  return {{"scores", scores}, {"unlocks", unlocks}};
}

// contains() comes first because [] on a const json object must not be given a missing key.
bool IsText(const nlohmann::json& record, const char* key) { return record.contains(key) && record[key].is_string(); }

// Nothing when the text is not the records a session kept.
std::optional<WaitingRecords> FromJson(std::string_view text) {
  // With exceptions off, broken text gives a discarded value, which is no object and so fails the
  // next test.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object() || !json.contains("scores") || !json["scores"].is_array() || !json.contains("unlocks") ||
      !json["unlocks"].is_array()) {
    return std::nullopt;
  }
  WaitingRecords records;
  for (const auto& score : json["scores"]) {
    // One bad record refuses the whole text, so no partial list is returned. A score written as
    // 12.0 is refused too, being no integer to the parser.
    if (!score.is_object() || !IsText(score, "leaderboard") || !IsText(score, "reportedAt") ||
        !score.contains("score") || !score["score"].is_number_integer()) {
      return std::nullopt;
    }
    records.scores.push_back({score["leaderboard"], score["score"].get<int64_t>(), score["reportedAt"]});
  }
  for (const auto& unlock : json["unlocks"]) {
    if (!unlock.is_object() || !IsText(unlock, "achievement") || !IsText(unlock, "unlockedAt")) return std::nullopt;
    records.unlocks.push_back({unlock["achievement"], unlock["unlockedAt"]});
  }
  return records;
}

}  // namespace

PendingRecordsFile::PendingRecordsFile(const std::filesystem::path& database, Durability durability) {
  const auto place = [&](const std::filesystem::path& file) {
    places_.push_back({StateFile(file, std::string(kWhat), std::string(kFallback), durability)});
  };
  // Added to the whole name: 'games.db' gives 'games.db.pending'. This place must come first, as
  // TakeIn() exempts the front one from the ownership test.
  place(database.string() + ".pending");
  if (durability == Durability::Throwaway) return;
  if (const auto temporary = TemporaryPlace(database)) place(*temporary);
}

WaitingRecords PendingRecordsFile::TakeIn(size_t limit) {
  WaitingRecords taken;
  for (Place& place : places_) {
    const std::optional<std::string> text = place.file.Read();
    if (!text) continue;
    const std::string name = "'" + place.file.path().string() + "'";
    if (&place != &places_.front() && !IsOwn(place.file.path())) {
      Log::Warning(std::string(kWhat) + " file " + name + " belongs to someone else; it is left alone");
      continue;
    }
    std::optional<WaitingRecords> records = FromJson(*text);
    if (!records) {
      place.file.SetAside("it does not hold records");
      continue;
    }
    // Cannot wrap below zero, since the loops below stop at the limit. With a limit of 100, 90
    // taken and a file of 4 unlocks and 11 scores, room is 10 and 5 are dropped, all of them
    // scores, because unlocks go first.
    const size_t room = limit - taken.size();
    const size_t dropped = records->size() > room ? records->size() - room : 0;
    for (auto& unlock : records->unlocks) {
      if (taken.size() < limit) taken.unlocks.push_back(std::move(unlock));
    }
    for (auto& score : records->scores) {
      if (taken.size() < limit) taken.scores.push_back(std::move(score));
    }
    if (dropped > 0) {
      Log::Warning(std::string(kWhat) + " file " + name + ": " + std::to_string(dropped) + " records are dropped, " +
                   std::to_string(limit) + " wait already");
    }
    // Set even when some records were dropped, so those go with the file.
    place.takenIn = true;
  }
  return taken;
}

std::optional<std::filesystem::path> PendingRecordsFile::Keep(const WaitingRecords& records) {
  const std::string text = ToJson(records).dump();
  for (Place& kept : places_) {
    if (!kept.file.Write(text)) continue;
    // What was taken in from another place is in this file now.
    for (Place& place : places_) {
      // The file just written is skipped, even if it was also taken in, since it now holds the new
      // records.
      if (&place != &kept && place.takenIn) {
        std::error_code ignored;
        std::filesystem::remove(place.file.path(), ignored);
        place.takenIn = false;
      }
    }
    return kept.file.path();
  }
  return std::nullopt;
}

// A file that cannot go would bring its records in again: said, since the board would show them twice.
void PendingRecordsFile::Remove() {
  for (Place& place : places_) {
    if (!place.takenIn) continue;
    // Cleared before the attempt, so a second call neither tries nor warns again.
    place.takenIn = false;
    std::error_code error;
    // False without an error means the file was already gone, so nothing is reported.
    if (std::filesystem::remove(place.file.path(), error)) {
      TellSaved(place.file.path());
    } else if (error) {
      Log::Warning("Could not remove the waiting records file '" + place.file.path().string() +
                   "', whose records are in the database now: " + error.message());
    }
  }
}

}  // namespace engine
