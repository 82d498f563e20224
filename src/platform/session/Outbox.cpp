#include "platform/session/Outbox.hpp"

#include <algorithm>
#include <system_error>

#include "engine/log/Log.hpp"
#include "engine/storage/AtomicFile.hpp"

namespace platform::session {
namespace {

constexpr const char* kSuffix = ".json";
// Past the most a server takes, so a run that is too large is still sent once and refused by name.
constexpr size_t kMaxRunBytes = 4 * 1024 * 1024;

}  // namespace

bool Outbox::Put(const std::string& name, const std::string& bytes) const {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) {
    engine::Log::Warning("Cannot make the outbox '" + folder_.string() + "': " + error.message());
    return false;
  }
  return engine::WriteFileAtomically(folder_ / (name + kSuffix), bytes);
}

std::vector<std::string> Outbox::Waiting() const {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
    // Only whole files: a temporary (a dot file) left by a crash before its rename is not a run.
    const std::filesystem::path& path = entry.path();
    const std::string name = path.filename().string();
    if (entry.is_regular_file(error) && path.extension() == kSuffix && name.front() != '.') {
      names.push_back(path.stem().string());
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::string> Outbox::Read(const std::string& name) const {
  engine::FileContent content = engine::ReadFileUpTo(folder_ / (name + kSuffix), kMaxRunBytes);
  if (content.status != engine::FileContent::Status::kRead) return std::nullopt;
  return std::move(content.bytes);
}

void Outbox::Remove(const std::string& name) const {
  std::error_code error;
  std::filesystem::remove(folder_ / (name + kSuffix), error);
  if (error) engine::Log::Warning("Cannot remove '" + name + "' from the outbox: " + error.message());
}

}  // namespace platform::session
