#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/session/FreshDataFolder.hpp"
#include "platform/session/GameSession.hpp"
#include "platform/session/RunRecording.hpp"
#include "platform/session/RunSummary.hpp"

namespace platform::session {

// A recorded run played back to be watched: its own scene on a throwaway data folder that starts
// with the run's saved state, fed the recording's input frame by frame, as the score server
// re-plays it. The watcher's own data folder is never opened, so watching cannot change a save.
class WatchedRun {
 public:
  // The run ready at its first frame, or why it cannot be watched here. A run of
  // another rules version would play differently in this build, so it is refused rather than shown wrong.
  static std::variant<std::unique_ptr<WatchedRun>, std::string> Start(RunRecording recording,
                                                                      const engine::PlatformPorts& ports = {});

  // One frame of the recording; nothing once its run is over.
  void Step();
  // The run reached its game-over panel, or the recording ran out before it did.
  bool over() const { return run_.has_value() || frame_ >= recording_.replay.frames; }
  // The run as the game ended it, once it has.
  const std::optional<RunSummary>& run() const { return run_; }
  GameSession& game() { return *game_; }
  const RunRecording& recording() const { return recording_; }

 private:
  WatchedRun(RunRecording recording, std::unique_ptr<FreshDataFolder> folder, const engine::PlatformPorts& ports);

  RunRecording recording_;
  std::unique_ptr<FreshDataFolder> folder_;  // outlives the scene, which keeps its files there
  std::unique_ptr<GameSession> game_;
  std::optional<RunSummary> run_;
  uint64_t frame_ = 0;
  size_t next_ = 0;
};

}  // namespace platform::session
