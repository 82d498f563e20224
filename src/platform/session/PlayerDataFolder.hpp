#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform::session {

// Reads an environment variable; nothing when it is unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;
std::optional<std::string> ProcessEnvironment(const char* name);

// Where the player's progress lives between launches. In order: $FLIPSTEP_DATA_DIR, then
// $XDG_DATA_HOME/flipstep (only if absolute), then $HOME/.local/share/flipstep. The folder is
// created if missing; if that fails a warning is logged and the path is returned anyway, so saving
// reports the problem.
std::filesystem::path PlayerDataFolder(const EnvironmentLookup& environment = ProcessEnvironment);

// Where the saves go as one file and come back from (SavesArchive::kFileName): the player's home
// folder, in plain sight, where they can also put one they bring from another machine.
std::filesystem::path PlayerSavesFile(const EnvironmentLookup& environment = ProcessEnvironment);

}  // namespace platform::session
