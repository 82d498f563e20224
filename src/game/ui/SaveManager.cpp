#include "game/ui/SaveManager.hpp"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/log/Log.hpp"
#include "engine/storage/AtomicFile.hpp"
#include "engine/storage/DataFolder.hpp"

namespace game {
namespace {

std::optional<int32_t> AsInt32(const nlohmann::json& value) {
  const bool fits = value.is_number_unsigned()
                        ? std::in_range<int32_t>(value.get<uint64_t>())
                        : value.is_number_integer() && std::in_range<int32_t>(value.get<int64_t>());
  if (!fits) return std::nullopt;
  return value.get<int32_t>();
}

// Both members with their types, or nothing: anything else is not a record this game wrote.
std::optional<BuySave> Parse(const std::string& bytes) {
  const nlohmann::json document = nlohmann::json::parse(bytes, nullptr, false);
  if (!document.is_object()) return std::nullopt;
  const auto list = document.find("charactersBuyed");
  const auto selected = document.find("characterSelected");
  if (list == document.end() || !list->is_array() || selected == document.end()) return std::nullopt;
  BuySave record;
  for (const nlohmann::json& entry : *list) {
    const std::optional<int32_t> index = AsInt32(entry);
    if (!index) return std::nullopt;
    record.charactersBuyed.push_back(*index);
  }
  const std::optional<int32_t> chosen = AsInt32(*selected);
  if (!chosen) return std::nullopt;
  record.characterSelected = *chosen;
  return record;
}

}  // namespace

SaveManager::SaveManager() : gameSavePath((engine::DataFolder() / "BuySave.json").string()) {}

void SaveManager::Save() {
  if (!mayWrite) {
    engine::Log::Warning("Not saving the shop to '" + gameSavePath +
                         "': the unreadable save file there could not be moved aside");
    return;
  }
  // Ordered, so the owned list comes first as the game has always written it.
  nlohmann::ordered_json document;
  document["charactersBuyed"] = buySave.charactersBuyed;
  document["characterSelected"] = buySave.characterSelected;
  if (!engine::WriteFileAtomically(gameSavePath, document.dump())) {
    engine::Log::Warning("The shop was not saved; '" + gameSavePath + "' keeps its previous content");
  }
}

void SaveManager::Load() {
  const std::optional<std::string> bytes = engine::ReadWholeFile(gameSavePath);
  if (!bytes) {
    std::error_code error;
    if (std::filesystem::exists(gameSavePath, error)) SetAside("it cannot be read");
    return;
  }
  std::optional<BuySave> record = Parse(*bytes);
  if (!record) {
    SetAside("it is not a shop record");
    return;
  }
  buySave = std::move(*record);
}

void SaveManager::SetAside(std::string_view reason) {
  engine::Log::Warning("Save file '" + gameSavePath + "' is unusable (" + std::string(reason) +
                       "); the shop starts from its defaults");
  mayWrite = engine::MoveAsideCorrupt(gameSavePath);
}

}  // namespace game
