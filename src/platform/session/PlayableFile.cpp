#include "platform/session/PlayableFile.hpp"

#include <nlohmann/json.hpp>

#include "engine/storage/AtomicFile.hpp"
#include "platform/session/ReplayFile.hpp"
#include "platform/session/RunRecording.hpp"

namespace platform::session {

std::variant<PlayableFile, std::string> ReadPlayableFile(const std::filesystem::path& path) {
  const engine::FileContent content = engine::ReadFileUpTo(path, kMaxReplayBytes);
  if (content.status != engine::FileContent::Status::kRead) {
    auto refused = ReadReplayFile(path);  // which says why in the replay's own words
    if (auto* problem = std::get_if<std::string>(&refused)) return std::move(*problem);
    return PlayableFile{std::move(std::get<Replay>(refused))};
  }
  // A packed replay is the layout clients send; it has no text to parse.
  if (Replay::IsCompact(content.bytes)) {
    auto replay = Replay::FromCompact(content.bytes);
    if (auto* problem = std::get_if<std::string>(&replay)) return std::move(*problem);
    return PlayableFile{std::move(std::get<Replay>(replay))};
  }
  // A replay is read as it streams, never whole in memory; only a file that is no replay is looked
  // at as a run's recording, which has no replay's fields of its own.
  auto replay = Replay::Parse(content.bytes);
  if (auto* read = std::get_if<Replay>(&replay)) return PlayableFile{std::move(*read)};
  const auto root = nlohmann::json::parse(content.bytes, nullptr, false);
  if (root.is_object() && root.contains("saved") && root.contains("replay")) {
    auto recording = RunRecording::Parse(root);
    if (auto* problem = std::get_if<std::string>(&recording)) return "a run's recording, but " + *problem;
    RunRecording& run = std::get<RunRecording>(recording);
    return PlayableFile{std::move(run.replay), std::move(run.savedState)};
  }
  return std::move(std::get<std::string>(replay));
}

}  // namespace platform::session
