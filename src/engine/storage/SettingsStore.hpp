#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/storage/StateFile.hpp"

namespace engine {

// The game's persistent integer settings (best score, sound on/off, ...), kept as a JSON object of
// key -> integer. Every change is written through at once, so a crash right after a new best score keeps it.
// A file that cannot be read or is not a JSON object is moved aside as `.corrupt` and the store starts
// empty; its content is never overwritten unseen. A value in it that is not a 32-bit integer reads as
// unset, with a warning naming its key, and is written back as it was until the game sets that key.
class SettingsStore {
 public:
  using Values = std::map<std::string, int32_t, std::less<>>;

  // The values of a settings file's text, all or nothing: one bad entry means the file is not what
  // this game wrote, so none of it is trusted.
  static std::optional<Values> Parse(std::string_view bytes);

  explicit SettingsStore(std::filesystem::path file, Durability durability = Durability::Durable);

  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  void SetInt(std::string_view key, int32_t value);
  bool HasKey(std::string_view key) const;
  void DeleteAll();
  // How many times the values have been set or deleted: a reader that keeps what it read reads
  // again only when this has moved.
  uint64_t revision() const { return revision_; }
  bool Save();

 private:
  void Load();

  StateFile file_;
  Values values;
  nlohmann::json unreadable_ = nlohmann::json::object();
  uint64_t revision_ = 0;
};

}  // namespace engine
