#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/session/Replay.hpp"
#include "platform/session/RulesVersion.hpp"
#include "platform/session/SavedState.hpp"

namespace platform::session {

// One ranked run as the score server re-plays it: a session of that run alone, played in a scene
// of its own from the title as after a launch, on the seed of the ticket it names, from the saved
// state the scene was built on, to the run's game-over panel. Nothing of the machine goes in it:
// no paths, no names, no clock.
struct RunRecording {
  // The envelope's own layout; the replay inside keeps its own version. Format 1 held a whole
  // session and said which of its runs was claimed; a run then depended on every run before it.
  static constexpr int kFormat = 2;
  // Bounds what a recording may claim to have kept, before any of it is believed.
  static constexpr size_t kMaxShopSave = 64 * 1024;
  static constexpr size_t kMaxTicketId = 128;

  std::string rules{kRulesVersion};
  std::string ticket;
  SavedState savedState;
  Replay replay;

  // The run that `session` has played so far, from `start`, on `ticket`.
  static RunRecording Of(Replay session, SavedState start, std::string ticket) {
    return RunRecording{.ticket = std::move(ticket), .savedState = std::move(start), .replay = std::move(session)};
  }

  nlohmann::json ToJson() const;
  // Everything that decides the run, in a fixed binary layout: two recordings with the same bytes
  // play the same run, however their text was spaced or ordered. What the server knows a run by.
  std::string DecidingBytes() const;
  // What a run is sent to the score server as: the score it claims and this recording, its replay
  // in the compact layout as Base64 (the server reads it without parsing the input's text).
  nlohmann::json Submission(int64_t score) const;
  // The recording, or a message saying why it cannot be read; its replay as JSON or as compact
  // Base64. Any rules version is read: whether it is played here is the server's question.
  static std::variant<RunRecording, std::string> Parse(const nlohmann::json& root);
};

}  // namespace platform::session
