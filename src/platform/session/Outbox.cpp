#include "platform/session/Outbox.hpp"

#include <algorithm>
#include <system_error>

#include "engine/log/Log.hpp"
#include "engine/storage/AtomicFile.hpp"

namespace platform::session {
namespace {

constexpr const char* kSuffix = ".json";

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
    // Only whole files: a temporary left by a crash before its rename is not a run.
    const std::filesystem::path& path = entry.path();
    if (entry.is_regular_file(error) && path.extension() == kSuffix) names.push_back(path.stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::string> Outbox::Read(const std::string& name) const {
  return engine::ReadWholeFile(folder_ / (name + kSuffix));
}

void Outbox::Remove(const std::string& name) const {
  std::error_code error;
  std::filesystem::remove(folder_ / (name + kSuffix), error);
  if (error) engine::Log::Warning("Cannot remove '" + name + "' from the outbox: " + error.message());
}

}  // namespace platform::session
