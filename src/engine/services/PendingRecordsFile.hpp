#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/services/WaitingRecords.hpp"
#include "engine/storage/Durability.hpp"
#include "engine/storage/StateFile.hpp"

namespace engine {

// Where the records a session ends with, that the games database would not take, wait for the next
// session: beside the database as `<name>.pending`, or, where that folder takes no file, in the
// system's temporary folder under a name made from the database's whole path. The next session
// takes them in before anything else, and the file goes once the database has them.
class PendingRecordsFile {
 public:
  // A throwaway database's records wait only in its own folder, which goes with its session.
  PendingRecordsFile(const std::filesystem::path& database, Durability durability);

  // What earlier sessions kept, oldest first, at most `limit` records.
  WaitingRecords TakeIn(size_t limit);
  // Keeps `records` for the next session; where they went, or nothing when no place took them
  // (the log says why).
  std::optional<std::filesystem::path> Keep(const WaitingRecords& records);
  // The records taken in are in the database: their files go.
  void Remove();

 private:
  struct Place {
    StateFile file;
    bool takenIn = false;
  };

  std::vector<Place> places_;  // in the order they are tried
};

}  // namespace engine
