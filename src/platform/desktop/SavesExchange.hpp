#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/SavesTransfer.hpp"
#include "engine/storage/Durability.hpp"
#include "platform/session/SavesArchive.hpp"

namespace desktop {

// The settings' saves row on a desktop or a phone's page. An export collects the saves in the data
// folder into one archive and writes it to a file the player can find (or hands it to the page,
// which downloads it); an import reads that file (or asks the page to let the player pick one, which
// comes back through TakeFile). Whatever the player should know, where the file went or why one
// was refused, goes to `tell`. An archive that reads correctly is handed to `replace`, which
// makes it the saves the game plays on once no scene has the folder open.
class SavesExchange final : public engine::SavesTransfer {
 public:
  struct Ports {
    std::filesystem::path dataFolder;
    // Where an export is written and an import read from, without a page's own ways.
    std::filesystem::path file;
    // The page's download: takes the archive's text and says what to tell the player (a catalogue
    // key, told with the archive's file name).
    std::function<std::string(const std::string& archive)> handOver{};
    // The page's file picker, whose choice comes back through TakeFile.
    std::function<void()> pick{};
    // What the player is told, as a catalogue key and what fills its blanks.
    std::function<void(const std::string& key, const std::vector<std::string>& args)> tell;
    std::function<void(platform::session::SavesArchive archive)> replace;
    // A recorded session plays on a fresh install, and its replay on that alone.
    bool mayImport = true;
  };

  explicit SavesExchange(Ports ports) : ports_(std::move(ports)) {}

  void Export() override;
  void Import() override;
  // An archive the player brought.
  void TakeFile(const std::filesystem::path& file);

 private:
  std::optional<std::string> ImportProblem() const;
  // `key` words the refusal for the player, `what` for the log.
  void Refuse(const std::string& key, const std::string& what, const std::string& problem);

  Ports ports_;
};

}  // namespace desktop
