/*
 * Pairs each recording the sitting submits with the summary of the run it belongs to: the submit
 * callback fills one local slot, and the callback at a run's end empties it into the result.
 */
#include "platform/headless/BotRuns.hpp"

#include <string>

#include "platform/headless/BotSitting.hpp"

namespace platform::headless {

std::vector<RecordedRun> RecordBotRuns(const session::SessionOptions& options, const session::SavedState& start,
                                       uint64_t playFrames) {
  std::vector<RecordedRun> runs;
  uint64_t nextSeed = options.seed;
  std::optional<session::RunRecording> submitted;
  const BotSitting sitting{.options = options,
                           .start = start,
                           .takeTicket =
                               [&] {
                                 const uint64_t seed = nextSeed++;
                                 return std::optional<session::Ticket>(
                                     session::Ticket{.id = "bot-" + std::to_string(seed), .seed = seed, .rules = {}});
                               },
                           .submit = [&](session::RunRecording recording, int) { submitted = std::move(recording); },
                           .playFrames = playFrames};
  sitting.Play([&](const session::RunSummary& summary) {
    // A run that ended without submitting anything leaves the slot empty and is not kept.
    if (!submitted) return;
    runs.push_back({std::move(*submitted), summary});
    // Moving the recording out leaves the optional engaged, so without this a later run that
    // submits nothing would be stored too.
    submitted.reset();
  });
  return runs;
}

}  // namespace platform::headless
