#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform::session {

// Points the persistent data folder at a new empty folder for as long as it lives, so a headless
// session starts from a fresh install (a replay meets the same stored best and save file as its
// recording did) and the player's own data is never touched.
class FreshDataFolder {
 public:
  FreshDataFolder();
  ~FreshDataFolder();
  FreshDataFolder(const FreshDataFolder&) = delete;
  FreshDataFolder& operator=(const FreshDataFolder&) = delete;

  const std::filesystem::path& path() const { return folder_; }

 private:
  std::filesystem::path folder_;
  std::optional<std::string> previous_;
};

}  // namespace platform::session
