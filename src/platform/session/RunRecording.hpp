#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/session/GameVersion.hpp"
#include "platform/session/Replay.hpp"
#include "platform/session/SavedState.hpp"

namespace platform::session {

// One run as the score server re-plays it: the session's replay from its first frame, the saved
// state the session began with, the game version that recorded it and which of its runs is claimed.
// Nothing of the machine goes in it: no paths, no names, no clock.
struct RunRecording {
  // The envelope's own layout; the replay inside keeps its own version.
  static constexpr int kFormat = 1;
  // Bounds what a recording may claim to have kept, before any of it is believed.
  static constexpr size_t kMaxShopSave = 64 * 1024;

  std::string gameVersion{kGameVersion};
  SavedState savedState;
  int run = 1;  // 1 for the session's first run
  Replay replay;

  // Run `run` of a session that began from `start`, as the session has recorded it so far.
  static RunRecording Of(Replay sessionSoFar, SavedState start, int run) {
    return RunRecording{.savedState = std::move(start), .run = run, .replay = std::move(sessionSoFar)};
  }

  nlohmann::json ToJson() const;
  // What a run is sent to the score server as: the score it claims and this recording.
  nlohmann::json Submission(int64_t score) const { return {{"score", score}, {"recording", ToJson()}}; }
  // The recording, or a message saying why it cannot be re-played here.
  static std::variant<RunRecording, std::string> Parse(const nlohmann::json& root);
};

}  // namespace platform::session
