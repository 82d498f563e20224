#include "engine/storage/AtomicFile.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "engine/log/Log.hpp"
#include "engine/storage/SaveListener.hpp"

namespace engine {
namespace {

bool stopBeforeRenameForTesting = false;

constexpr std::string_view kSuffixLetters = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr size_t kSuffixLength = 10;
// A random name is taken only if someone planted a file there; a few fresh draws get past that.
constexpr int kCreateAttempts = 16;

// Built with append: GCC 12 gives a false -Wrestrict for `"'" + string` when optimising.
std::string Quoted(const std::filesystem::path& path) { return std::string("'").append(path.string()).append("'"); }

// Reads errno, so call it straight after the failing system call.
std::string Failure(std::string_view step) { return std::string(step) + " failed: " + std::strerror(errno); }

// A relative name like "settings.json" lives in the current folder.
std::filesystem::path FolderOf(const std::filesystem::path& path) {
  return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// Hidden and named after the target, so a leftover one is easy to recognise and to match to its file.
std::string TemporaryPrefix(const std::filesystem::path& path) {
  return std::string(".").append(path.filename().string()).append(".tmp.");
}

// Letters from the system's random source (the kernel's; in WebAssembly the browser's), so no other
// program can tell the name in advance. getentropy is the call both have.
std::optional<std::string> RandomSuffix() {
  unsigned char noise[kSuffixLength];
  if (getentropy(noise, sizeof noise) != 0) return std::nullopt;
  std::string suffix;
  for (unsigned char byte : noise) suffix += kSuffixLetters[byte % kSuffixLetters.size()];
  return suffix;
}

// A new file beside `path`, named after it, the process and a random suffix. O_EXCL with O_NOFOLLOW: an
// existing file or a planted link is never opened, only skipped. Returns -1 with errno set on failure.
int CreateTemporary(const std::filesystem::path& path, std::filesystem::path& temporary) {
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    const std::optional<std::string> suffix = RandomSuffix();
    if (!suffix) return -1;
    temporary = FolderOf(path) / (TemporaryPrefix(path) + std::to_string(getpid()) + "." + *suffix);
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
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

// pwrite() may also take fewer bytes than asked.
bool WriteAllAt(int fd, uint64_t offset, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
    offset += static_cast<uint64_t>(written);
  }
  return true;
}

// Without this the rename itself may be lost on power failure, bringing the old file back.
void SyncFolder(const std::filesystem::path& path) {
  int fd = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 || fsync(fd) != 0) {
    Log::Warning("Saved " + Quoted(path) + " but could not sync its folder: " + std::strerror(errno));
  }
  if (fd >= 0) close(fd);
}

// Stops one byte past the limit: that is enough to know the file is too large.
bool ReadAll(int fd, std::string& bytes, size_t maxBytes) {
  char buffer[16 * 1024];
  while (bytes.size() <= maxBytes) {
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    bytes.append(buffer, static_cast<size_t>(got));
  }
  return true;
}

FileContent Unreadable(const std::filesystem::path& path, std::string_view reason) {
  Log::Warning("Could not read " + Quoted(path) + ": " + std::string(reason));
  return {FileContent::Status::kUnreadable, {}};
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

// The writer's process id when `name` is one of the temporaries named by `prefix`: "<prefix><pid>" as
// earlier versions of the game wrote them, or "<prefix><pid>.<random>". Anything else is not ours.
std::optional<pid_t> WriterOf(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return std::nullopt;
  name.remove_prefix(prefix.size());
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
  if (error != std::errc() || pid <= 0) return std::nullopt;
  const std::string_view rest(end, static_cast<size_t>(name.data() + name.size() - end));
  const bool suffixed = rest.size() == kSuffixLength + 1 && rest[0] == '.' &&
                        rest.find_first_not_of(kSuffixLetters, 1) == std::string_view::npos;
  if (!rest.empty() && !suffixed) return std::nullopt;
  return pid;
}

// A process that no longer exists; one that belongs to another user still counts as running.
bool IsGone(pid_t pid) { return pid == getpid() || (kill(pid, 0) != 0 && errno == ESRCH); }

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::filesystem::path path, Durability durability)
    : path_(std::move(path)), durability_(durability) {
  fd_ = CreateTemporary(path_, temporary_);
  // After a failed creation the name is someone else's: it is never removed.
  if (fd_ < 0) failure_ = Failure("creating temporary " + Quoted(temporary_));
  ownsTemporary_ = fd_ >= 0;
}

AtomicFileWriter::~AtomicFileWriter() {
  if (fd_ >= 0) close(fd_);
  if (ownsTemporary_) unlink(temporary_.c_str());
}

bool AtomicFileWriter::Append(std::string_view bytes) {
  if (!failure_ && !WriteAll(fd_, bytes)) failure_ = Failure("writing temporary " + Quoted(temporary_));
  return !failure_;
}

bool AtomicFileWriter::Overwrite(uint64_t offset, std::string_view bytes) {
  if (!failure_ && !WriteAllAt(fd_, offset, bytes)) failure_ = Failure("writing temporary " + Quoted(temporary_));
  return !failure_;
}

// close() is checked too: some filesystems report write errors there.
bool AtomicFileWriter::Commit() {
  if (fd_ >= 0) {
    if (!failure_ && durability_ == Durability::Durable && fsync(fd_) != 0) {
      failure_ = Failure("syncing temporary " + Quoted(temporary_));
    }
    if (close(fd_) != 0 && !failure_) failure_ = Failure("closing temporary " + Quoted(temporary_));
    fd_ = -1;
    if (!failure_ && stopBeforeRenameForTesting) {
      ownsTemporary_ = false;
      return false;
    }
    if (!failure_ && rename(temporary_.c_str(), path_.c_str()) != 0) {
      failure_ = Failure("renaming " + Quoted(temporary_) + " over it");
    }
  } else if (!failure_) {
    failure_ = "it was committed before";
  }
  if (failure_) {
    Log::Warning("Could not save " + Quoted(path_) + ": " + *failure_);
    return false;
  }
  ownsTemporary_ = false;
  // The new content is in place at this point, so a folder sync failure is only a warning: reporting
  // false would tell the caller the old file is still there.
  if (durability_ == Durability::Durable) SyncFolder(path_);
  TellSaved(path_);
  return true;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, Durability durability) {
  AtomicFileWriter file(path, durability);
  file.Append(bytes);
  return file.Commit();
}

bool IsPlainFileOrNew(const std::filesystem::path& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  return !std::filesystem::exists(status) || std::filesystem::is_regular_file(status);
}

FileContent ReadFileUpTo(const std::filesystem::path& path, size_t maxBytes) {
  // Non-blocking, so a pipe put where the file should be cannot hold the game at its first read.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // ENOTDIR: a path running through a regular file names nothing, which is just as missing.
    if (errno == ENOENT || errno == ENOTDIR) return {};
    return Unreadable(path, std::strerror(errno));
  }
  FileContent content;
  struct stat info {};
  // NOLINTNEXTLINE(bugprone-branch-clone): a failed fstat and a failed read are told alike.
  if (fstat(fd, &info) != 0) {
    content = Unreadable(path, std::strerror(errno));
  } else if (!S_ISREG(info.st_mode)) {
    content = Unreadable(path, "it is not a regular file");
  } else if (static_cast<uintmax_t>(info.st_size) > maxBytes) {
    content.status = FileContent::Status::kTooLarge;
  } else if (!ReadAll(fd, content.bytes, maxBytes)) {
    content = Unreadable(path, std::strerror(errno));
  } else {
    // A file that grew past the limit while being read is just as much too large.
    content.status = content.bytes.size() > maxBytes ? FileContent::Status::kTooLarge : FileContent::Status::kRead;
  }
  if (content.status == FileContent::Status::kTooLarge) content.bytes.clear();
  close(fd);
  return content;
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

int RemoveStaleTemporaries(const std::filesystem::path& path) {
  const std::string prefix = TemporaryPrefix(path);
  int removed = 0;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(FolderOf(path), error), end; !error && entry != end;
       entry.increment(error)) {
    const std::optional<pid_t> writer = WriterOf(entry->path().filename().string(), prefix);
    std::error_code statusError;
    if (!writer || !IsGone(*writer) || std::filesystem::is_directory(entry->symlink_status(statusError))) continue;
    if (unlink(entry->path().c_str()) == 0) {
      ++removed;
    } else {
      Log::Warning("Could not remove the stale temporary " + Quoted(entry->path()) + ": " + std::strerror(errno));
    }
  }
  if (removed > 0) {
    Log::Message("Removed " + std::to_string(removed) + " temporaries left by interrupted saves of " + Quoted(path));
  }
  return removed;
}

void SetAtomicWriteFaultForTesting(bool stopBeforeRename) { stopBeforeRenameForTesting = stopBeforeRename; }

}  // namespace engine
