#include "engine/storage/AtomicFile.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

#include "engine/log/Log.hpp"

namespace engine {
namespace {

bool stopBeforeRenameForTesting = false;

// Built with append: GCC 12 gives a false -Wrestrict for `"'" + string` when optimising.
std::string Quoted(const std::filesystem::path& path) { return std::string("'").append(path.string()).append("'"); }

// Reads errno, so call it straight after the failing system call.
std::string Failure(std::string_view step) { return std::string(step) + " failed: " + std::strerror(errno); }

// A relative name like "settings.json" lives in the current folder.
std::filesystem::path FolderOf(const std::filesystem::path& path) {
  return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// Hidden and named after the target and the process, so two programs sharing the folder never write into
// each other's temporary, and a leftover one is easy to recognise.
std::filesystem::path TemporaryFor(const std::filesystem::path& path) {
  return FolderOf(path) /
         std::string(".").append(path.filename().string()).append(".tmp.").append(std::to_string(getpid()));
}

// write() may take fewer bytes than asked or be interrupted by a signal; keep going until all are out.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Returns what went wrong, if anything. close() is checked too: some filesystems report write errors there.
std::optional<std::string> WriteSyncedFile(const std::filesystem::path& path, std::string_view bytes) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Failure("creating temporary " + Quoted(path));
  std::optional<std::string> failure;
  if (!WriteAll(fd, bytes)) {
    failure = Failure("writing temporary " + Quoted(path));
  } else if (fsync(fd) != 0) {
    failure = Failure("syncing temporary " + Quoted(path));
  }
  if (close(fd) != 0 && !failure) failure = Failure("closing temporary " + Quoted(path));
  return failure;
}

// Without this the rename itself may be lost on power failure, bringing the old file back.
void SyncFolder(const std::filesystem::path& path) {
  int fd = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 || fsync(fd) != 0) {
    Log::Warning("Saved " + Quoted(path) + " but could not sync its folder: " + std::strerror(errno));
  }
  if (fd >= 0) close(fd);
}

bool ReadAll(int fd, std::string& bytes) {
  char buffer[16 * 1024];
  while (true) {
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    bytes.append(buffer, static_cast<size_t>(got));
  }
}

bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

std::filesystem::path FreeCorruptName(const std::filesystem::path& path) {
  std::filesystem::path candidate = path.string() + ".corrupt";
  for (int n = 1; Exists(candidate); ++n) candidate = path.string() + ".corrupt." + std::to_string(n);
  return candidate;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::path temporary = TemporaryFor(path);
  std::optional<std::string> failure = WriteSyncedFile(temporary, bytes);
  if (!failure && stopBeforeRenameForTesting) return false;
  if (!failure && rename(temporary.c_str(), path.c_str()) != 0) {
    failure = Failure("renaming " + Quoted(temporary) + " over it");
  }
  if (failure) {
    Log::Warning("Could not save " + Quoted(path) + ": " + *failure);
    unlink(temporary.c_str());
    return false;
  }
  // The new content is in place at this point, so a folder sync failure is only a warning: reporting
  // false would tell the caller the old file is still there.
  SyncFolder(path);
  return true;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // ENOTDIR: a path running through a regular file names nothing, which is just as missing.
    if (errno != ENOENT && errno != ENOTDIR) {
      Log::Warning("Could not open " + Quoted(path) + ": " + std::strerror(errno));
    }
    return std::nullopt;
  }
  std::string bytes;
  bool ok = ReadAll(fd, bytes);
  if (!ok) Log::Warning("Could not read " + Quoted(path) + ": " + std::strerror(errno));
  close(fd);
  return ok ? std::optional(std::move(bytes)) : std::nullopt;
}

bool MoveAsideCorrupt(const std::filesystem::path& path) {
  std::filesystem::path destination = FreeCorruptName(path);
  if (rename(path.c_str(), destination.c_str()) != 0) {
    Log::Warning("Could not move corrupt " + Quoted(path) + " aside to " + Quoted(destination) + ": " +
                 std::strerror(errno));
    return false;
  }
  Log::Warning("Moved corrupt " + Quoted(path) + " aside to " + Quoted(destination));
  return true;
}

void SetAtomicWriteFaultForTesting(bool stopBeforeRename) { stopBeforeRenameForTesting = stopBeforeRename; }

}  // namespace engine
