#include "engine/storage/SettingsStore.hpp"

#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "engine/log/Log.hpp"
#include "engine/storage/AtomicFile.hpp"
#include "engine/storage/DataFolder.hpp"

namespace engine {
namespace {

using Values = std::map<std::string, int32_t, std::less<>>;

// Unsigned is asked first: the parser stores every non-negative integer that way, and a huge one would not
// fit in int64_t.
std::optional<int32_t> AsInt32(const nlohmann::json& value) {
  bool fits = value.is_number_unsigned() ? std::in_range<int32_t>(value.get<uint64_t>())
                                         : value.is_number_integer() && std::in_range<int32_t>(value.get<int64_t>());
  if (!fits) return std::nullopt;
  return value.get<int32_t>();
}

// All or nothing: one bad entry means the file is not what this game wrote, so none of it is trusted.
std::optional<Values> Parse(const std::string& bytes) {
  nlohmann::json document = nlohmann::json::parse(bytes, nullptr, false);
  if (!document.is_object()) return std::nullopt;
  Values values;
  for (const auto& [key, value] : document.items()) {
    std::optional<int32_t> number = AsInt32(value);
    if (!number) return std::nullopt;
    values.emplace(key, *number);
  }
  return values;
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : path(std::move(file)) { Load(); }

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
  if (!mayWrite) {
    Log::Warning("Not saving settings to '" + path.string() + "': the unreadable file there could not be moved aside");
    return false;
  }
  // Keys come from the game's code, but a stray invalid UTF-8 byte must not make saving throw.
  std::string bytes = nlohmann::json(values).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  return WriteFileAtomically(path, bytes);
}

std::filesystem::path SettingsStore::DefaultFile() { return DataFolder() / "settings.json"; }

// A temporary left by a crash before its rename is not looked at: the renamed file is the last complete save.
void SettingsStore::Load() {
  std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) {
    std::error_code error;
    if (std::filesystem::exists(path, error)) SetAside("it cannot be read");
    return;
  }
  std::optional<Values> parsed = Parse(*bytes);
  if (!parsed) {
    SetAside("it is not a JSON object of 32-bit integers");
    return;
  }
  values = std::move(*parsed);
}

void SettingsStore::SetAside(std::string_view reason) {
  Log::Warning("Settings file '" + path.string() + "' is unusable (" + std::string(reason) +
               "); starting with empty settings");
  mayWrite = MoveAsideCorrupt(path);
}

}  // namespace engine
