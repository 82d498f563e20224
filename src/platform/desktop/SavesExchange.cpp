/*
 * Takes the saves out of the data folder as one archive text, and brings such an archive back in.
 * Export collects them, then hands the text to the page or writes the file. Import opens the
 * page's picker or goes straight to TakeFile, which passes an archive it could read to `replace`.
 * Failures go through Refuse, which logs the reason and tells the player.
 */
#include "platform/desktop/SavesExchange.hpp"

#include "engine/log/Log.hpp"
#include "engine/storage/AtomicFile.hpp"

namespace desktop {

using platform::session::SavesArchive;

namespace {
constexpr const char* kNotExported = "toast.saves-not-exported";
constexpr const char* kNotImported = "toast.saves-not-imported";
}  // namespace

void SavesExchange::Export() {
  if (ports_.dataFolder.empty()) return Refuse(kNotExported, "exported", "this game keeps none on disk");
  std::string problem;
  const std::optional<SavesArchive> archive = SavesArchive::Collect(ports_.dataFolder, problem);
  if (!archive) return Refuse(kNotExported, "exported", problem);
  const std::string text = archive->ToText();
  // The page's download wins over the file when both are set, and the string it returns is the key
  // the player is told with.
  if (ports_.handOver) {
    ports_.tell(ports_.handOver(text), {SavesArchive::kFileName});
    return;
  }
  if (!engine::WriteFileAtomically(ports_.file, text))
    return Refuse(kNotExported, "exported", ports_.file.string() + " cannot be written");
  engine::Log::Message("Saves exported to " + ports_.file.string());
  ports_.tell("toast.saves-exported", {ports_.file.string()});
}

void SavesExchange::Import() {
  if (const auto problem = ImportProblem()) return Refuse(kNotImported, "imported", *problem);
  if (ports_.pick) {
    ports_.pick();
    return;
  }
  TakeFile(ports_.file);
}

void SavesExchange::TakeFile(const std::filesystem::path& file) {
  // Checked again, because a picked file arrives in a later call of its own.
  if (const auto problem = ImportProblem()) return Refuse(kNotImported, "imported", *problem);
  std::string problem;
  std::optional<SavesArchive> archive = SavesArchive::ReadFile(file, problem);
  // An unreadable file stops here, before `replace` is reached.
  if (!archive) return Refuse(kNotImported, "imported", problem);
  ports_.replace(std::move(*archive));
}

std::optional<std::string> SavesExchange::ImportProblem() const {
  if (ports_.dataFolder.empty()) return "this game keeps none on disk";
  if (!ports_.mayImport) return "a recorded session plays on a fresh install";
  return std::nullopt;
}

// Nothing on disk has changed; the player is told why.
void SavesExchange::Refuse(const std::string& key, const std::string& what, const std::string& problem) {
  engine::Log::Warning("Saves not " + what + ": " + problem);
  ports_.tell(key, {problem});
}

}  // namespace desktop
