#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/storage/Durability.hpp"

namespace engine {

// A file the game keeps its state in between launches. It is read whole, up to kMaxBytes; what
// cannot be read or understood, or is larger, is moved aside as `.corrupt` (and, if even that fails,
// never written over, so its content is not lost unseen); writes replace it atomically. Without a
// path (a scene given no data folder) it keeps nothing: reads find no file and writes store nothing.
class StateFile {
 public:
  // Far above what the game writes (a few hundred bytes), far below what would slow a start-up.
  static constexpr size_t kMaxBytes = 1024 * 1024;

  // `what` names the file in messages ("Settings"); `fallback` says what the game does without it
  // ("starting with empty settings"). Temporaries that crashed saves of this file left are removed.
  StateFile(std::filesystem::path path, std::string what, std::string fallback,
            Durability durability = Durability::Durable);

  // The file's text; nothing when there is no file, or it exists but cannot be read (it is then set aside).
  std::optional<std::string> Read();
  // The text could not be understood: the file goes aside, with a warning that gives the reason.
  void SetAside(std::string_view reason);
  // False when the write failed (the previous file stays), an unusable file could not be moved aside,
  // or `bytes` is more than the next start would read.
  bool Write(std::string_view bytes) const;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::string what_;
  std::string fallback_;
  Durability durability_;
  bool mayWrite_ = true;
};

// A JSON value that is a whole number within 32 bits, or nothing.
std::optional<int32_t> JsonInt32(const nlohmann::json& value);

}  // namespace engine
