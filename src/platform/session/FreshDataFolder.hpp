#pragma once

#include <filesystem>
#include <memory>

#include "engine/object/PlatformPorts.hpp"
#include "engine/storage/Durability.hpp"

namespace platform::session {

// A new empty data folder for as long as it lives, so a session starts from a fresh install (a
// replay meets the same stored best and save file as its recording did) and the player's own data
// is never touched.
class FreshDataFolder {
 public:
  // It is deleted with its session, so what is written there need not outlast a crash.
  static constexpr engine::Durability kDurability = engine::Durability::Throwaway;

  // Null, with the reason logged, when no folder can be made: such a session must not run at all,
  // rather than fall back on the player's own data. It is made in `parent`, or among the
  // temporary files when none is given.
  static std::unique_ptr<FreshDataFolder> Create(const std::filesystem::path& parent = {});
  ~FreshDataFolder();
  FreshDataFolder(const FreshDataFolder&) = delete;
  FreshDataFolder& operator=(const FreshDataFolder&) = delete;

  const std::filesystem::path& path() const { return folder_; }
  // What the platform brings, with this folder as the scene's data folder.
  engine::PlatformPorts Ports(engine::PlatformPorts ports = {}) const {
    ports.dataFolder = folder_;
    ports.dataDurability = kDurability;
    return ports;
  }

 private:
  explicit FreshDataFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

  std::filesystem::path folder_;
};

}  // namespace platform::session
