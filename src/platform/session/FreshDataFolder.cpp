#include "platform/session/FreshDataFolder.hpp"

#include <cstdlib>

#include <unistd.h>

#include "engine/log/Log.hpp"

namespace platform::session {

namespace {
constexpr const char* kVariable = "FLIPSTEP_DATA_DIR";
}

FreshDataFolder::FreshDataFolder() {
  if (const char* current = std::getenv(kVariable)) previous_ = current;
  std::string pattern = (std::filesystem::temp_directory_path() / "flipstep-session-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    engine::Log::Warning("could not make a fresh data folder; the session uses the usual one");
    return;
  }
  folder_ = pattern;
  ::setenv(kVariable, pattern.c_str(), 1);
}

FreshDataFolder::~FreshDataFolder() {
  if (folder_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
  if (previous_) {
    ::setenv(kVariable, previous_->c_str(), 1);
  } else {
    ::unsetenv(kVariable);
  }
}

}  // namespace platform::session
