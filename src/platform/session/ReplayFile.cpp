#include "platform/session/ReplayFile.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/log/Log.hpp"
#include "engine/storage/AtomicFile.hpp"

namespace platform::session {

std::variant<Replay, std::string> ReadReplayFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::string("cannot read it: ") + std::strerror(errno);
  // Read in pieces up to one byte past the cap, so a file that never ends is refused all the same.
  std::string text;
  char piece[1 << 16];
  while (text.size() <= kMaxReplayBytes && in.read(piece, sizeof piece).gcount() > 0) {
    text.append(piece, static_cast<std::size_t>(in.gcount()));
  }
  if (text.size() > kMaxReplayBytes) {
    return "it is larger than " + std::to_string(kMaxReplayBytes >> 20) + " MiB, more than any session records";
  }
  if (in.bad()) return std::string("reading it failed");
  return Replay::Parse(text);
}

bool WriteReplayFile(const std::filesystem::path& path, const Replay& replay) {
  // The file is replaced by renaming a new one over it, which would replace a device or a folder
  // too (as root, --record /dev/full would leave a plain file in its place).
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    engine::Log::Warning("The replay " + path.string() + " would replace something that is not a plain file");
    return false;
  }
  const std::string text = replay.ToJson().dump() + "\n";
  if (text.size() > kMaxReplayBytes) {
    engine::Log::Warning("The replay " + path.string() + " is larger than " + std::to_string(kMaxReplayBytes >> 20) +
                         " MiB; flipstep-sim will refuse to play it");
  }
  return engine::WriteFileAtomically(path, text);
}

}  // namespace platform::session
