#include "platform/session/PlayerDataFolder.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/log/Log.hpp"
#include "platform/session/SavesArchive.hpp"

namespace platform::session {
namespace {

// An unset and an empty variable mean the same thing: "not configured".
std::string Variable(const EnvironmentLookup& environment, const char* name) {
  return environment(name).value_or(std::string());
}

// Without $HOME (some service managers clear it) the account's home folder is the next best guess.
std::filesystem::path HomeFolder(const EnvironmentLookup& environment) {
  if (std::string home = Variable(environment, "HOME"); !home.empty()) return home;
  if (const passwd* account = getpwuid(getuid()); account != nullptr && account->pw_dir != nullptr) {
    return account->pw_dir;
  }
  engine::Log::Warning(
      "Neither $HOME nor the account database names a home folder; keeping data in the current folder");
  return ".";
}

std::filesystem::path ChooseFolder(const EnvironmentLookup& environment) {
  if (std::string own = Variable(environment, "FLIPSTEP_DATA_DIR"); !own.empty()) return own;
  // The XDG rules say a relative value is invalid and must be ignored.
  if (std::filesystem::path xdg = Variable(environment, "XDG_DATA_HOME"); xdg.is_absolute()) return xdg / "flipstep";
  return HomeFolder(environment) / ".local" / "share" / "flipstep";
}

}  // namespace

std::optional<std::string> ProcessEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::filesystem::path PlayerDataFolder(const EnvironmentLookup& environment) {
  std::filesystem::path folder = ChooseFolder(environment);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) engine::Log::Warning("Could not create data folder '" + folder.string() + "': " + error.message());
  return folder;
}

std::filesystem::path PlayerSavesFile(const EnvironmentLookup& environment) {
  return HomeFolder(environment) / SavesArchive::kFileName;
}

}  // namespace platform::session
