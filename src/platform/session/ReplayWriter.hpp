#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/SpillFile.hpp"
#include "platform/session/InputEvent.hpp"
#include "platform/session/Replay.hpp"
#include "platform/session/ReplayFile.hpp"
#include "platform/session/SessionOptions.hpp"

namespace platform::session {

// A replay file written as its session plays, so a session of hours never holds its input in
// memory: each frame's input goes to a spill file before the frame plays, and Finish() writes the
// file, byte for byte as WriteReplayFile writes the same session, once its frame count is known.
// A frame whose input would take the file past `maxBytes` is refused, so what is written can
// always be read back.
class ReplayWriter {
 public:
  ReplayWriter(std::filesystem::path path, const SessionOptions& options, std::size_t maxBytes = kMaxReplayBytes);

  // Takes the input that `frame` is about to dispatch, in order; false, taking none of it, when
  // the file would then be larger than its limit (the writer is full from then on).
  bool Take(const std::vector<InputEvent>& input, uint64_t frame);
  bool full() const { return full_; }
  std::size_t maxBytes() const { return maxBytes_; }

  // Writes the file atomically: `session`'s options and frame count (its own input left out),
  // with the input taken. False, with the reason logged, when it could not be written or `path`
  // is something other than a plain file.
  bool Finish(const Replay& session);

 private:
  std::filesystem::path path_;
  std::size_t maxBytes_;
  std::size_t widestEnds_;  // the text around the input, with the widest counts a replay can hold
  engine::SpillFile spill_;
  std::size_t spilled_ = 0;
  bool empty_ = true;
  bool full_ = false;
};

}  // namespace platform::session
