#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/ByteSink.hpp"
#include "engine/storage/Durability.hpp"

namespace engine {

// A file replaced as WriteFileAtomically replaces one, written in pieces so that a large one is never held
// whole: the pieces go to the temporary, and Commit() renames it over `path`. Dropped uncommitted (a failure, an
// interrupted program), it removes the temporary and `path` stays as it was.
class AtomicFileWriter : public ByteSink {
 public:
  explicit AtomicFileWriter(std::filesystem::path path, Durability durability = Durability::Durable);
  ~AtomicFileWriter() override;
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // Both false once anything has failed; the reason is told by Commit().
  bool Append(std::string_view bytes) override;
  bool Overwrite(uint64_t offset, std::string_view bytes) override;
  // Puts the file in place; false, with a warning naming the file and the reason, when this or any piece failed.
  bool Commit();
  // Why a piece or the commit failed, if one did.
  const std::optional<std::string>& failure() const { return failure_; }

 private:
  std::filesystem::path path_;
  Durability durability_;
  std::filesystem::path temporary_;
  int fd_ = -1;
  bool ownsTemporary_ = false;  // a temporary this writer created and has not renamed yet
  std::optional<std::string> failure_;
};

// Replaces `path` with `bytes` so that after a crash or power cut the file holds either the old or the new
// content, never a mix: the bytes go to a temporary beside it, are synced, and the temporary is renamed over
// the target. The temporary, `.<name>.tmp.<pid>.<random>`, is created afresh and never through a link, so
// nothing planted in the folder can redirect the write. On failure a warning names the file and the reason,
// the old file is untouched, and it returns false. A throwaway write is still atomic, but skips the syncs:
// after a power cut it may be lost.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         Durability durability = Durability::Durable);

// Whether a file may be renamed into `path`: nothing is there yet, or a regular file is (through any links). A
// device, a folder or a link to one would be replaced by a plain file (as root, /dev/full itself).
bool IsPlainFileOrNew(const std::filesystem::path& path);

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
