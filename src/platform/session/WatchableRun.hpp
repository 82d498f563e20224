#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/session/RunRecording.hpp"

namespace platform::session {

// A run on a shared board, fetched to be watched: its kept recording and the score the board shows.
struct WatchableRun {
  int64_t run = 0;
  int64_t score = 0;
  std::string name;  // whose run it is, as the board's row says
  RunRecording recording;

  // The server's answer for a board's run, or why it cannot be watched. `name` is the row's, or
  // empty for the answer's own.
  static std::variant<WatchableRun, std::string> FromAnswer(const nlohmann::json& answer, std::string name);
  // What a watched run is saved as: the recording itself, which flipstep-film and flipstep-sim play.
  std::string FileText() const { return recording.ToJson().dump() + "\n"; }
  std::string FileName() const { return "flipstep-run-" + std::to_string(run) + ".json"; }
};

}  // namespace platform::session
