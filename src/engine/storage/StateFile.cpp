#include "engine/storage/StateFile.hpp"

#include <utility>

#include "engine/log/Log.hpp"
#include "engine/storage/AtomicFile.hpp"

namespace engine {

StateFile::StateFile(std::filesystem::path path, std::string what, std::string fallback, Durability durability)
    : path_(std::move(path)), what_(std::move(what)), fallback_(std::move(fallback)), durability_(durability) {
  if (!path_.empty()) RemoveStaleTemporaries(path_);
}

// A temporary left by a crash before its rename is not looked at: the renamed file is the last complete save.
std::optional<std::string> StateFile::Read() {
  if (path_.empty()) return std::nullopt;
  FileContent content = ReadFileUpTo(path_, kMaxBytes);
  switch (content.status) {
    case FileContent::Status::kRead:
      return std::move(content.bytes);
    case FileContent::Status::kMissing:
      break;
    case FileContent::Status::kUnreadable:
      SetAside("it cannot be read");
      break;
    case FileContent::Status::kTooLarge:
      SetAside("it is larger than the " + std::to_string(kMaxBytes / 1024) + " KiB a state file may hold");
      break;
  }
  return std::nullopt;
}

void StateFile::SetAside(std::string_view reason) {
  Log::Warning(what_ + " file '" + path_.string() + "' is unusable (" + std::string(reason) + "); " + fallback_);
  mayWrite_ = MoveAsideCorrupt(path_);
}

bool StateFile::Write(std::string_view bytes) const {
  if (path_.empty()) return true;
  if (!mayWrite_) {
    Log::Warning("Not writing " + what_ + " file '" + path_.string() +
                 "': the unreadable file there could not be moved aside");
    return false;
  }
  if (bytes.size() > kMaxBytes) {
    Log::Warning("Not writing " + what_ + " file '" + path_.string() + "': its " + std::to_string(bytes.size()) +
                 " bytes are more than the next start would read");
    return false;
  }
  return WriteFileAtomically(path_, bytes, durability_);
}

// Unsigned is asked first: the parser stores every non-negative integer that way, and a huge one
// would not fit in int64_t.
std::optional<int32_t> JsonInt32(const nlohmann::json& value) {
  const bool fits = value.is_number_unsigned()
                        ? std::in_range<int32_t>(value.get<uint64_t>())
                        : value.is_number_integer() && std::in_range<int32_t>(value.get<int64_t>());
  if (!fits) return std::nullopt;
  return value.get<int32_t>();
}

}  // namespace engine
