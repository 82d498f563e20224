#include "engine/storage/SettingsStore.hpp"

#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "engine/log/Log.hpp"
#include "engine/storage/StateFile.hpp"

namespace engine {
namespace {

using Values = std::map<std::string, int32_t, std::less<>>;

// All or nothing: one bad entry means the file is not what this game wrote, so none of it is trusted.
std::optional<Values> Parse(const std::string& bytes) {
  nlohmann::json document = nlohmann::json::parse(bytes, nullptr, false);
  if (!document.is_object()) return std::nullopt;
  Values values;
  for (const auto& [key, value] : document.items()) {
    std::optional<int32_t> number = JsonInt32(value);
    if (!number) return std::nullopt;
    values.emplace(key, *number);
  }
  return values;
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file, Durability durability)
    : file_(std::move(file), "Settings", "starting with empty settings", durability) {
  Load();
}

int32_t SettingsStore::GetInt(std::string_view key, int32_t defaultValue) const {
  auto found = values.find(key);
  return found == values.end() ? defaultValue : found->second;
}

void SettingsStore::SetInt(std::string_view key, int32_t value) {
  values.insert_or_assign(std::string(key), value);
  Save();
}

bool SettingsStore::HasKey(std::string_view key) const { return values.contains(key); }

void SettingsStore::DeleteAll() {
  values.clear();
  Save();
}

bool SettingsStore::Save() {
  // Keys come from the game's code, but a stray invalid UTF-8 byte must not make saving throw.
  return file_.Write(nlohmann::json(values).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

void SettingsStore::Load() {
  const std::optional<std::string> bytes = file_.Read();
  if (!bytes) return;
  std::optional<Values> parsed = Parse(*bytes);
  if (!parsed) {
    file_.SetAside("it is not a JSON object of 32-bit integers");
    return;
  }
  values = std::move(*parsed);
}

}  // namespace engine
