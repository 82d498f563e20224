#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/storage/Durability.hpp"

namespace engine {

// Replaces `path` with `bytes` so that after a crash or power cut the file holds either the old or the new
// content, never a mix: the bytes go to a temporary beside it, are synced, and the temporary is renamed over
// the target. The temporary, `.<name>.tmp.<pid>.<random>`, is created afresh and never through a link, so
// nothing planted in the folder can redirect the write. On failure a warning names the file and the reason,
// the old file is untouched, and it returns false. A throwaway write is still atomic, but skips the syncs:
// after a power cut it may be lost.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         Durability durability = Durability::Durable);

// What reading a file found.
struct FileContent {
  enum class Status {
    kRead,
    kMissing,     // an ordinary case, said nothing about
    kUnreadable,  // it exists but is not a regular file, or reading it failed (logged)
    kTooLarge,    // more than the limit; not read
  };
  Status status = Status::kMissing;
  std::string bytes;
};

// The whole content of `path` when it holds at most `maxBytes`.
FileContent ReadFileUpTo(const std::filesystem::path& path, size_t maxBytes);

// Renames a file the game could not make sense of to `<name>.corrupt` (or `.corrupt.1`, `.corrupt.2`, ... if
// that is taken) so it can be looked at later instead of being overwritten. Logs where it went.
bool MoveAsideCorrupt(const std::filesystem::path& path);

// Removes the temporaries that saves of `path` left behind when their program died before the rename.
// Only names of this file's own temporaries are looked at, and only those whose writing process is gone
// (this process writes one file at a time, so its own count as gone too). Returns how many went.
int RemoveStaleTemporaries(const std::filesystem::path& path);

// Test seam: while set, WriteFileAtomically stops after the temporary is written and synced and before the
// rename, as a crash there would, leaves the temporary behind, and returns false.
void SetAtomicWriteFaultForTesting(bool stopBeforeRename);

}  // namespace engine
