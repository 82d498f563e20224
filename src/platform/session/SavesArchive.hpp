#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/Durability.hpp"

namespace platform::session {

// The player's saves as one file to take to another machine or browser: the settings, the shop's
// save, games.db, and the online account and kept tickets when there are some, each byte for byte.
// It is JSON, {"format": "flipstep-saves", "version": 1, "saves": {"<file>": "<Base64>", ...}}, so
// the browser's page and the desktop hand over the same file, a person can see what it holds, and
// a newer game's file is told apart by its version; Base64, because games.db is binary.
class SavesArchive {
 public:
  static constexpr const char* kFormat = "flipstep-saves";
  static constexpr int kVersion = 1;
  // What an export is called wherever it is written.
  static constexpr const char* kFileName = "flipstep-saves.json";
  // The saves an import replaces are kept first in the data folder, as an archive of their own.
  static constexpr const char* kReplacedFile = "flipstep-saves-before-import.json";
  // Far above what a player's saves come to (games.db grows a row a run), far below what would
  // stall a phone reading it.
  static constexpr size_t kMaxBytes = 32 * 1024 * 1024;

  // The saves in `folder`, each checked as an import will check it; nothing, with the reason in
  // `problem`, when one there cannot be read or would be refused.
  static std::optional<SavesArchive> Collect(const std::filesystem::path& folder, std::string& problem);
  // The archive in `text` with each save checked by the reader the game uses for it; nothing, with
  // the reason in `problem`, when any part of it is wrong.
  static std::optional<SavesArchive> Parse(std::string_view text, std::string& problem);
  // Parse() of the file at `path`.
  static std::optional<SavesArchive> ReadFile(const std::filesystem::path& path, std::string& problem);
  std::string ToText() const;

  // Makes these the saves in `folder`, which no scene may have open: the saves there are first
  // kept as kReplacedFile, each of these is written beside its place, and only once all are
  // written are they renamed into place; a save this archive lacks is removed. The reason when it
  // could not be done; the saves there are then as they were, unless a rename failed part way
  // (kReplacedFile holds them).
  std::optional<std::string> ReplaceSavesIn(const std::filesystem::path& folder,
                                            engine::Durability durability = engine::Durability::Durable) const;

  // Each save held, by its file name in the data folder.
  const std::map<std::string, std::string>& saves() const { return saves_; }

 private:
  // Whatever of the saves `folder` holds, unchecked; nothing when one there cannot be read.
  static std::optional<SavesArchive> Gather(const std::filesystem::path& folder, std::string& problem);
  std::optional<std::string> Problem() const;

  std::map<std::string, std::string> saves_;
};

}  // namespace platform::session
