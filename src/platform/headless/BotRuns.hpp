#pragma once

#include <cstdint>
#include <vector>

#include "platform/session/RunRecording.hpp"
#include "platform/session/RunSummary.hpp"
#include "platform/session/SavedState.hpp"
#include "platform/session/SessionOptions.hpp"

namespace platform::headless {

struct RecordedRun {
  session::RunRecording recording;
  session::RunSummary summary;
};

// Lets the bot play `options.runs` ranked runs from `start`, each on a ticket of its own whose
// seed counts up from `options.seed` (ticket "bot-<seed>"), for `playFrames` frames of each run,
// then leaves the figure alone until it falls or meets a wrong height, as a player who looks away
// would; keeps, for every run that reaches its game-over panel, the recording a game submits to
// the score server at that moment. Empty when the sitting cannot start.
std::vector<RecordedRun> RecordBotRuns(const session::SessionOptions& options, const session::SavedState& start = {},
                                       uint64_t playFrames = 2400);

}  // namespace platform::headless
