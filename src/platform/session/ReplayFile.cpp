/*
 * Moves a replay between memory and disk. Reading fetches the whole file under a size limit and
 * turns each way of failing into a message for the player; writing checks the target first, builds
 * the full text in memory and hands it over in one call.
 */
#include "platform/session/ReplayFile.hpp"

#include "engine/log/Log.hpp"
#include "engine/storage/AtomicFile.hpp"

namespace platform::session {

std::variant<Replay, std::string> ReadReplayFile(const std::filesystem::path& path) {
  const engine::FileContent content = engine::ReadFileUpTo(path, kMaxReplayBytes);
  switch (content.status) {
    case engine::FileContent::Status::kRead:
      // The bytes themselves pick the reader, not the file's name, so a renamed replay still
      // loads.
      return Replay::IsCompact(content.bytes) ? Replay::FromCompact(content.bytes) : Replay::Parse(content.bytes);
    case engine::FileContent::Status::kMissing:
      return std::string("there is no such file");
    case engine::FileContent::Status::kTooLarge:
      // The shift turns bytes back into MiB: 32 << 20 is 33554432, and >> 20 gives 32 again.
      return "it is larger than " + std::to_string(kMaxReplayBytes >> 20) + " MiB, more than any session records";
    case engine::FileContent::Status::kUnreadable:
      break;
  }
  // The reading said why in the log.
  const auto& log = engine::Log::Entries();
  return log.empty() ? std::string("it cannot be read") : log.back().text;
}

bool WriteReplayFile(const std::filesystem::path& path, const Replay& replay, ReplayLayout layout) {
  if (!engine::IsPlainFileOrNew(path)) {
    engine::Log::Warning("The replay " + path.string() + " would replace something that is not a plain file");
    return false;
  }
  const std::string text = layout == ReplayLayout::kCompact ? replay.Compact() : replay.ToJson().dump() + "\n";
  // Only a text above the limit warns; one of exactly kMaxReplayBytes does not.
  if (text.size() > kMaxReplayBytes) {
    engine::Log::Warning("The replay " + path.string() + " is larger than " + std::to_string(kMaxReplayBytes >> 20) +
                         " MiB; flipstep-sim will refuse to play it");
  }
  return engine::WriteFileAtomically(path, text);
}

}  // namespace platform::session
