#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/storage/StateFile.hpp"

namespace engine {

// The game's persistent integer settings (best score, sound on/off, ...), kept as a JSON object of
// key -> integer. Every change is written through at once, so a crash right after a new best score keeps it.
// A file that cannot be read or understood is moved aside as `.corrupt` and the store starts empty; its
// content is never overwritten unseen.
class SettingsStore {
 public:
  explicit SettingsStore(std::filesystem::path file, Durability durability = Durability::Durable);

  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  void SetInt(std::string_view key, int32_t value);
  bool HasKey(std::string_view key) const;
  void DeleteAll();
  bool Save();

 private:
  void Load();

  StateFile file_;
  std::map<std::string, int32_t, std::less<>> values;
};

}  // namespace engine
