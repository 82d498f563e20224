#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <variant>

#include "platform/session/Replay.hpp"

namespace platform::session {

// The largest replay file read, and so written by a ReplayWriter, whose session ends rather than
// pass it: an hour of play with a finger on the screen all along takes about 15 MiB, and
// reading 32 MiB costs about 90 MB of memory while it is parsed.
constexpr std::size_t kMaxReplayBytes = std::size_t{32} << 20;

// The replay in `path`, as JSON or in the compact layout, or a message saying why it cannot be played. A file larger
// than kMaxReplayBytes is refused unread, and so is anything that is not a regular file (/dev/zero).
std::variant<Replay, std::string> ReadReplayFile(const std::filesystem::path& path);

// Writes the replay atomically; false, with the reason logged, when it could not be written or
// `path` is something other than a plain file. A replay too large to be read back is still
// written, with a warning.
enum class ReplayLayout { kJson, kCompact };
bool WriteReplayFile(const std::filesystem::path& path, const Replay& replay,
                     ReplayLayout layout = ReplayLayout::kJson);

}  // namespace platform::session
