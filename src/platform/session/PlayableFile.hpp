#pragma once

#include <filesystem>
#include <string>
#include <variant>

#include "platform/session/Replay.hpp"
#include "platform/session/SavedState.hpp"

namespace platform::session {

// A file that plays a session: a replay (flipstep --record, flipstep-sim), which starts from a
// fresh install, or one run's recording (a run watched from a board and saved), which starts from
// the saved state its run began with.
struct PlayableFile {
  Replay replay;
  SavedState start{};
};

// The file in `path`, or a message saying why it cannot be played; read as ReadReplayFile reads.
std::variant<PlayableFile, std::string> ReadPlayableFile(const std::filesystem::path& path);

}  // namespace platform::session
