#include "engine/storage/SettingsStore.hpp"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "engine/log/Log.hpp"
#include "engine/storage/StateFile.hpp"

namespace engine {

namespace {

// What a value that is not a 32-bit integer is instead, in a few words.
std::string Flaw(const nlohmann::json& value) {
  if (value.is_string()) return "it is a string";
  if (value.is_number()) {
    const double number = value.get<double>();
    const bool inRange = number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max();
    return inRange ? "it is not written as a whole number" : "it is outside the 32-bit range";
  }
  if (value.is_boolean()) return "it is true or false";
  if (value.is_null()) return "it is null";
  return value.is_array() ? "it is a list" : "it is an object";
}

}  // namespace

std::optional<SettingsStore::Values> SettingsStore::Parse(std::string_view bytes) {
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

SettingsStore::SettingsStore(std::filesystem::path file, Durability durability)
    : file_(std::move(file), "Settings", "starting with empty settings", durability) {
  Load();
}

int32_t SettingsStore::GetInt(std::string_view key, int32_t defaultValue) const {
  auto found = values.find(key);
  return found == values.end() ? defaultValue : found->second;
}

void SettingsStore::SetInt(std::string_view key, int32_t value) {
  unreadable_.erase(std::string(key));
  values.insert_or_assign(std::string(key), value);
  ++revision_;
  Save();
}

bool SettingsStore::HasKey(std::string_view key) const { return values.contains(key); }

void SettingsStore::DeleteAll() {
  values.clear();
  ++revision_;
  unreadable_ = nlohmann::json::object();
  Save();
}

bool SettingsStore::Save() {
  // Keys come from the game's code, but a stray invalid UTF-8 byte must not make saving throw.
  nlohmann::json document = unreadable_;
  for (const auto& [key, value] : values) document[key] = value;
  return file_.Write(document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

// One bad value costs that setting alone: the others (the diamonds, the best score) are read, and
// the bad one is kept in the file as it was for whoever looks into it.
void SettingsStore::Load() {
  const std::optional<std::string> bytes = file_.Read();
  if (!bytes) return;
  const nlohmann::json document = nlohmann::json::parse(*bytes, nullptr, false);
  if (!document.is_object()) {
    file_.SetAside("it is not a JSON object");
    return;
  }
  for (const auto& [key, value] : document.items()) {
    if (const std::optional<int32_t> number = JsonInt32(value)) {
      values.emplace(key, *number);
      continue;
    }
    Log::Warning("Settings file '" + file_.path().string() + "': " + nlohmann::json(key).dump() +
                 " is not a 32-bit integer (" + Flaw(value) +
                 "); the game uses its default, and the file keeps the value until the game sets it");
    unreadable_.emplace(key, value);
  }
}

}  // namespace engine
