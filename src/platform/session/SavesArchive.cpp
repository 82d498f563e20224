/*
 * Packs the game's save files into one JSON text and puts such a text back into a data folder. The
 * kSaves table drives both directions: names, size limits and checks come from its rows, so a
 * further save needs a row there. Gather only reads; Collect and Parse also end in Problem(), so
 * an archive they return has passed the checks of the files it holds. ReplaceSavesIn first keeps
 * the folder's present saves in an archive of their own, then writes over them.
 */
#include "platform/session/SavesArchive.hpp"

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/GamesDatabase.hpp"
#include "engine/storage/AtomicFile.hpp"
#include "engine/storage/SaveListener.hpp"
#include "engine/storage/SettingsStore.hpp"
#include "engine/storage/StateFile.hpp"
#include "engine/util/Base64.hpp"
#include "game/ui/SaveManager.hpp"
#include "platform/session/Ticket.hpp"
#include "platform/session/TicketPool.hpp"

namespace platform::session {
namespace {

using Check = std::optional<std::string> (*)(const std::string& bytes);

// Like the other checks here, returns nothing when the bytes are good, and otherwise the end of a
// sentence that Problem() puts the file's name before.
std::optional<std::string> SettingsProblem(const std::string& bytes) {
  if (engine::SettingsStore::Parse(bytes)) return std::nullopt;
  return "it is not a JSON object of 32-bit integers";
}

std::optional<std::string> ShopProblem(const std::string& bytes) {
  if (game::SaveManager::Parse(bytes)) return std::nullopt;
  return "it is not a shop record";
}

std::optional<std::string> DatabaseProblem(const std::string& bytes) {
  return engine::GamesDatabase::ProblemWithCopy(bytes);
}

// The pool drops a ticket it cannot use as it reads; one that is not a ticket at all means the file
// is not what a client wrote.
std::optional<std::string> TicketsProblem(const std::string& bytes) {
  // With exceptions off, broken text parses to a discarded value, which is not an object and so
  // fails the first test. An empty ticket list passes.
  const auto root = nlohmann::json::parse(bytes, nullptr, false);
  if (!root.is_object() || !root.contains("tickets") || !root["tickets"].is_array()) return "it is not a ticket list";
  for (const auto& entry : root["tickets"]) {
    if (!Ticket::FromJson(entry)) return "it holds something that is not a ticket";
  }
  return std::nullopt;
}

// The online client reads its own account (and registers afresh when it cannot use it); here it
// only has to be the JSON object it writes.
std::optional<std::string> AccountProblem(const std::string& bytes) {
  if (nlohmann::json::parse(bytes, nullptr, false).is_object()) return std::nullopt;
  return "it is not a JSON object";
}

struct Save {
  const char* file;
  size_t maxBytes;  // what the game itself would read of it
  Check problem;
};

constexpr size_t kSmallFileBytes = 64 * 1024;
constexpr size_t kDatabaseBytes = 16 * 1024 * 1024;

// Every save the game keeps, in the order an archive lists them.
const Save kSaves[] = {
    {"settings.json", engine::StateFile::kMaxBytes, SettingsProblem},
    {game::SaveManager::kFileName, engine::StateFile::kMaxBytes, ShopProblem},
    {"games.db", kDatabaseBytes, DatabaseProblem},
    {"online.json", kSmallFileBytes, AccountProblem},
    {TicketPool::kFile, kSmallFileBytes, TicketsProblem},
};

// Gives null for a name outside the table. Parse relies on this to keep names such as
// "../settings.json" out of an archive, since ReplaceSavesIn joins the names to a folder to make
// its paths.
const Save* SaveNamed(std::string_view file) {
  for (const Save& save : kSaves) {
    if (file == save.file) return &save;
  }
  return nullptr;
}

}  // namespace

// A missing file is simply left out, so a fresh folder gives an empty archive. The contents are
// not checked here: ReplaceSavesIn must be able to keep saves that are damaged, while Collect adds
// the check for its own callers. A file that cannot be read or is too large ends the gathering,
// and `problem` is set only then.
std::optional<SavesArchive> SavesArchive::Gather(const std::filesystem::path& folder, std::string& problem) {
  SavesArchive archive;
  for (const Save& save : kSaves) {
    engine::FileContent content = engine::ReadFileUpTo(folder / save.file, save.maxBytes);
    switch (content.status) {
      case engine::FileContent::Status::kRead:
        archive.saves_.emplace(save.file, std::move(content.bytes));
        break;
      case engine::FileContent::Status::kMissing:
        break;
      case engine::FileContent::Status::kUnreadable:
        problem = std::string(save.file) + " cannot be read";
        return std::nullopt;
      case engine::FileContent::Status::kTooLarge:
        problem = std::string(save.file) + " is larger than the game reads";
        return std::nullopt;
    }
  }
  return archive;
}

std::optional<SavesArchive> SavesArchive::Collect(const std::filesystem::path& folder, std::string& problem) {
  std::optional<SavesArchive> archive = Gather(folder, problem);
  if (!archive) return std::nullopt;
  if (const auto wrong = archive->Problem()) {
    problem = *wrong;
    return std::nullopt;
  }
  return archive;
}

std::optional<SavesArchive> SavesArchive::Parse(std::string_view text, std::string& problem) {
  // Measured before parsing, as the parsed tree would take more memory than the text does.
  if (text.size() > kMaxBytes) {
    problem = "it is larger than a saves file can be";
    return std::nullopt;
  }
  const auto root = nlohmann::json::parse(text, nullptr, false);
  if (!root.is_object() || root.value("format", "") != kFormat) {
    problem = "it is not a Flipstep saves file (or it is cut short)";
    return std::nullopt;
  }
  const auto version = root.find("version");
  // Versions count from 1, so 0 and negative numbers are refused here. A version above kVersion
  // gets its own message below, which tells the player that the game is too old rather than the
  // file broken.
  if (version == root.end() || !version->is_number_integer() || version->get<int64_t>() < 1) {
    problem = "it has no format version";
    return std::nullopt;
  }
  if (version->get<int64_t>() > kVersion) {
    problem = "a newer version of the game wrote it (format " + std::to_string(version->get<int64_t>()) +
              "; this one reads " + std::to_string(kVersion) + ")";
    return std::nullopt;
  }
  const auto saves = root.find("saves");
  if (saves == root.end() || !saves->is_object()) {
    problem = "it holds no saves";
    return std::nullopt;
  }
  SavesArchive archive;
  for (const auto& [file, encoded] : saves->items()) {
    const Save* save = SaveNamed(file);
    if (!save) {
      problem = "it holds '" + file + "', which is not a save of this game";
      return std::nullopt;
    }
    // The type is tested first because get<std::string>() throws on any other type; a number here
    // ends up with the same message as bad Base64.
    std::optional<std::string> bytes =
        encoded.is_string() ? engine::Base64Decode(encoded.get<std::string>()) : std::nullopt;
    if (!bytes) {
      problem = file + " is not Base64 text";
      return std::nullopt;
    }
    // The limit applies to the decoded bytes, which are what lands on disk; Base64 text is about a
    // third longer.
    if (bytes->size() > save->maxBytes) {
      problem = file + " is larger than the game reads";
      return std::nullopt;
    }
    archive.saves_.emplace(file, std::move(*bytes));
  }
  // Runs once all the files are decoded, so a single bad save refuses the whole archive.
  if (const auto wrong = archive.Problem()) {
    problem = *wrong;
    return std::nullopt;
  }
  return archive;
}

std::optional<SavesArchive> SavesArchive::ReadFile(const std::filesystem::path& path, std::string& problem) {
  const engine::FileContent content = engine::ReadFileUpTo(path, kMaxBytes);
  switch (content.status) {
    case engine::FileContent::Status::kRead:
      return Parse(content.bytes, problem);
    case engine::FileContent::Status::kMissing:
      problem = "there is no " + path.string();
      break;
    case engine::FileContent::Status::kUnreadable:
      problem = path.string() + " cannot be read";
      break;
    case engine::FileContent::Status::kTooLarge:
      problem = "it is larger than a saves file can be";
      break;
  }
  return std::nullopt;
}

std::optional<std::string> SavesArchive::Problem() const {
  for (const auto& [file, bytes] : saves_) {
    // SaveNamed cannot give null here, since Gather takes its names from the table and Parse looks
    // each one up before storing it. The first bad save ends the search.
    if (const auto wrong = SaveNamed(file)->problem(bytes)) return file + ": " + *wrong;
  }
  return std::nullopt;
}

std::string SavesArchive::ToText() const {
  nlohmann::ordered_json saves = nlohmann::ordered_json::object();
  // Walks the table rather than the map, and ordered_json keeps the order of insertion, so the
  // files come out in table order whatever order they were read in.
  for (const Save& save : kSaves) {
    if (const auto found = saves_.find(save.file); found != saves_.end()) {
      saves[save.file] = engine::Base64Encode(found->second);
    }
  }
  nlohmann::ordered_json root;
  root["format"] = kFormat;
  root["version"] = kVersion;
  root["saves"] = std::move(saves);
  return root.dump(1) + "\n";
}

// The order of steps matters: keep the present saves, write all the new ones aside, put them in
// place, then remove what is left over. A failure in the first two steps returns before any save
// has been replaced. Returns nothing on success, or a message.
std::optional<std::string> SavesArchive::ReplaceSavesIn(const std::filesystem::path& folder,
                                                        engine::Durability durability) const {
  std::string problem;
  const std::optional<SavesArchive> replaced = Gather(folder, problem);
  if (!replaced) return "the saves here could not be kept first: " + problem;
  // With no saves in the folder there is nothing to keep, and no archive is written.
  if (!replaced->saves_.empty() &&
      !engine::WriteFileAtomically(folder / kReplacedFile, replaced->ToText(), durability)) {
    return "the saves here could not be kept first in " + std::string(kReplacedFile);
  }
  // The writers stay open in this list so that every file is fully written before the first
  // Commit; a disk that fills up at the third file then leaves the first two as they were.
  std::vector<std::unique_ptr<engine::AtomicFileWriter>> writes;
  for (const auto& [file, bytes] : saves_) {
    auto& write = writes.emplace_back(std::make_unique<engine::AtomicFileWriter>(folder / file, durability));
    if (!write->Append(bytes)) return file + " could not be written: " + write->failure().value_or("");
  }
  for (const auto& write : writes) {
    // Files are put in place one at a time, so when the second fails the first is already new. The
    // archive kept above is the way back.
    if (!write->Commit())
      return "a save could not be put in place; the ones before are in " + std::string(kReplacedFile);
  }
  // A hot journal beside the old database would be played into the new one when it is opened.
  std::vector<std::string> stale = {"games.db-journal"};
  // A save the archive does not hold goes too, or the folder would mix two states, such as new
  // settings beside the old shop record.
  for (const Save& save : kSaves) {
    if (!saves_.contains(save.file)) stale.emplace_back(save.file);
  }
  for (const std::string& file : stale) {
    std::error_code error;
    // remove() returns false for a file that was not there, so only a file that really went is
    // told of.
    if (std::filesystem::remove(folder / file, error)) engine::TellSaved(folder / file);
  }
  return std::nullopt;
}

}  // namespace platform::session
