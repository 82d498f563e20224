#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "platform/session/FreshDataFolder.hpp"
#include "platform/session/GameSession.hpp"
#include "platform/session/InputEvent.hpp"
#include "platform/session/RunSummary.hpp"
#include "platform/session/SavedState.hpp"
#include "platform/session/SessionOptions.hpp"

namespace platform::headless {

// The game without a window: a session from a fresh install at fixed (or listed) frame times, its
// input either made live by the simulated player or played back from a replay.
class HeadlessSession {
 public:
  // Null, with the reason logged, when the session has no fresh data folder to play in. The folder
  // starts with `start` in it, a fresh install's by default. `ports` are what a platform brings (a
  // sound device that listens, say); the data folder is always the session's own fresh one.
  static std::unique_ptr<HeadlessSession> Create(const session::SessionOptions& options, std::ostream* trace = nullptr,
                                                 bool record = false, const session::SavedState& start = {},
                                                 const engine::PlatformPorts& ports = {});

  // Plays until every run is over, the frames run out, the replay being written is full or the
  // program is interrupted; `script`, when given, replaces the simulated player and is played
  // back in its frames.
  void Run(const std::function<void(const session::RunSummary&)>& onRun,
           const std::vector<session::InputEvent>* script = nullptr);

  session::GameSession& game() { return *game_; }

 private:
  HeadlessSession(const session::SessionOptions& options, std::unique_ptr<session::FreshDataFolder> data,
                  std::ostream* trace, bool record, const engine::PlatformPorts& ports);

  session::SessionOptions options_;
  std::unique_ptr<session::FreshDataFolder> data_;  // outlives the scene, which keeps its files there
  std::unique_ptr<session::GameSession> game_;
};

}  // namespace platform::headless
