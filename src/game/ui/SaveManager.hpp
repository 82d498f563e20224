#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/StateFile.hpp"
#include "game/core/Singleton.hpp"
#include "game/ui/BuySave.hpp"

namespace game {

// Keeps the shop record and its save file, BuySave.json in the persistent data folder.
class SaveManager : public Singleton<SaveManager> {
 public:
  static constexpr std::string_view kClassName = "SaveManager";
  // The save file's name in the data folder.
  static constexpr const char* kFileName = "BuySave.json";

  BuySave buySave;

  // The record a save file's text holds: each member there must have its type, or it is not a
  // record this game wrote; a missing one keeps its default.
  static std::optional<BuySave> Parse(const std::string& bytes);

  // Writes the record whole, replacing the file atomically; a failed write is logged and the
  // previous file stays.
  void Save();
  // Reads the file if there is one; a member it lacks takes its default. A file that
  // cannot be read or parsed is moved aside with a warning and the record keeps what it had; if
  // it cannot be moved, it is never written over.
  void Load();

  // BuySave.json in the scene's data folder (empty when the scene keeps nothing on disk).
  const std::string& path();

 protected:
  // Neither registers nor survives scene changes; the lookup finds it on first use.
  void Awake() override {}

 private:
  // Opened on first use, once the scene's data folder is known.
  engine::StateFile& File();

  std::string gameSavePath;
  std::optional<engine::StateFile> file;
};

}  // namespace game
