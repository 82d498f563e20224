/*
 * Turns the shop record into JSON and back through one state file that is opened on first use.
 * Load reads the bytes, has Parse check them and replaces the record in memory only when the whole
 * text passes, so a rejected file never leaves it half filled. Save goes the other way and writes
 * both members each time. File() also fills in the path that the failure message quotes.
 */
#include "game/ui/SaveManager.hpp"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.hpp"
#include "engine/object/Scene.hpp"
#include "engine/storage/StateFile.hpp"

namespace game {

// A file without the choice still keeps the characters it owns.
std::optional<BuySave> SaveManager::Parse(const std::string& bytes) {
  // With exceptions turned off, broken text yields a discarded value, which is not an object and
  // so is turned away by the next check.
  const nlohmann::json document = nlohmann::json::parse(bytes, nullptr, false);
  if (!document.is_object()) return std::nullopt;
  BuySave record;
  if (const auto list = document.find("charactersBuyed"); list != document.end()) {
    if (!list->is_array()) return std::nullopt;
    for (const nlohmann::json& entry : *list) {
      const std::optional<int32_t> index = engine::JsonInt32(entry);
      if (!index) return std::nullopt;
      record.charactersBuyed.push_back(*index);
    }
  }
  if (const auto selected = document.find("characterSelected"); selected != document.end()) {
    const std::optional<int32_t> chosen = engine::JsonInt32(*selected);
    if (!chosen) return std::nullopt;
    record.characterSelected = *chosen;
  }
  return record;
}

const std::string& SaveManager::path() {
  // Opens the file first, since gameSavePath stays empty until File() has set it.
  File();
  return gameSavePath;
}

engine::StateFile& SaveManager::File() {
  if (!file) {
    gameSavePath = scene().DataFile(kFileName).string();
    file.emplace(gameSavePath, "Save", "the shop starts from its defaults", scene().dataDurability());
  }
  return *file;
}

void SaveManager::Save() {
  // Ordered, so the owned list comes first as the game has always written it.
  nlohmann::ordered_json document;
  document["charactersBuyed"] = buySave.charactersBuyed;
  document["characterSelected"] = buySave.characterSelected;
  if (!File().Write(document.dump())) {
    scene().log().Warning("The shop was not saved; '" + gameSavePath + "' keeps its previous content");
  }
}

void SaveManager::Load() {
  const std::optional<std::string> bytes = File().Read();
  if (!bytes) return;
  std::optional<BuySave> record = Parse(*bytes);
  if (!record) {
    File().SetAside("it is not a shop record");
    return;
  }
  buySave = std::move(*record);
}

}  // namespace game
