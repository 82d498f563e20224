/*
 * Makes a uniquely named folder under the given parent or the system's temporary folder, and
 * deletes it with all its contents when the owning object goes. Create builds the object only
 * after the folder exists, so the destructor has a folder of its own to remove.
 */
#include "platform/session/FreshDataFolder.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/log/Log.hpp"

namespace platform::session {

std::unique_ptr<FreshDataFolder> FreshDataFolder::Create(const std::filesystem::path& parent) {
  std::error_code error;
  const std::filesystem::path temporary = parent.empty() ? std::filesystem::temp_directory_path(error) : parent;
  if (error) {
    const char* named = std::getenv("TMPDIR");
    engine::Log::Warning("No folder for temporary files" + (named ? " at TMPDIR '" + std::string(named) + "'" : "") +
                         " (" + error.message() + "); set TMPDIR to a writable folder");
    return nullptr;
  }
  std::string pattern = (temporary / "flipstep-session-XXXXXX").string();
  // Replaces the six X's in place, so pattern holds the real path afterwards.
  if (!::mkdtemp(pattern.data())) {
    engine::Log::Warning("Cannot make a fresh data folder in '" + temporary.string() + "': " + std::strerror(errno));
    return nullptr;
  }
  return std::unique_ptr<FreshDataFolder>(new FreshDataFolder(pattern));
}

FreshDataFolder::~FreshDataFolder() {
  // Takes the error instead of an exception, which must not leave a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

}  // namespace platform::session
