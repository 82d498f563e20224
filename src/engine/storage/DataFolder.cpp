#include "engine/storage/DataFolder.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/log/Log.hpp"

namespace engine {
namespace {

// An unset and an empty variable mean the same thing: "not configured".
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// Without $HOME (some service managers clear it) the account's home folder is the next best guess.
std::filesystem::path HomeFolder() {
  if (std::string home = Environment("HOME"); !home.empty()) return home;
  if (const passwd* account = getpwuid(getuid()); account != nullptr && account->pw_dir != nullptr) {
    return account->pw_dir;
  }
  Log::Warning("Neither $HOME nor the account database names a home folder; keeping data in the current folder");
  return ".";
}

std::filesystem::path ChooseDataFolder() {
  if (std::string own = Environment("FLIPSTEP_DATA_DIR"); !own.empty()) return own;
  // The XDG rules say a relative value is invalid and must be ignored.
  if (std::filesystem::path xdg = Environment("XDG_DATA_HOME"); xdg.is_absolute()) return xdg / "flipstep";
  return HomeFolder() / ".local" / "share" / "flipstep";
}

}  // namespace

std::filesystem::path DataFolder() {
  std::filesystem::path folder = ChooseDataFolder();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    Log::Warning("Could not create data folder '" + folder.string() + "': " + error.message());
  }
  return folder;
}

}  // namespace engine
