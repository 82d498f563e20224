#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/headless/RunFigures.hpp"
#include "platform/session/RunRecording.hpp"
#include "platform/session/RunSummary.hpp"

namespace platform::headless {

struct RePlayLimits {
  double cpuSeconds = 10.0;         // of this thread's processor time; the re-play stops past it
  std::filesystem::path scratch{};  // where the re-play's data folder goes; the temporary files when empty
};

// What re-playing a recorded run found.
struct RePlayOutcome {
  enum class Kind {
    Played,   // `run` is the run as the game ended it
    Refused,  // the recording does not reach the end of its run, or costs too much
    Failed,   // this machine could not re-play it (no scratch folder): not the recording's fault
  };
  Kind kind = Kind::Failed;
  std::optional<session::RunSummary> run{};
  std::string achievement{};  // what the game unlocked as the run ended, if anything
  std::string reason{};
  bool overBudget = false;  // refused for the processor time it took
  uint64_t frames = 0;      // frames stepped
  double cpuSeconds = 0.0;
  RunFigures figures{};  // how the run was played, for its review
};

// Plays the recording's session from its saved state, at its frame times with its input, until
// its run reaches its game-over panel, as the game played it where it was recorded.
RePlayOutcome RePlayRun(const session::RunRecording& recording, const RePlayLimits& limits);

}  // namespace platform::headless
