#pragma once

#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "platform/desktop/Overlay.hpp"
#include "platform/session/RunSummary.hpp"
#include "platform/session/WatchableRun.hpp"
#include "platform/session/WatchedRun.hpp"

namespace desktop {

// A run from a board, played in the window in place of the game until the player leaves it: one
// frame of the run a fixed step, two at 2x, none while paused. It plays silent, in a scene of its
// own on a throwaway folder, so the game under it is left exactly as it was.
class RunWatch {
 public:
  // The run at its first frame, or why it cannot be watched here.
  static std::variant<std::unique_ptr<RunWatch>, std::string> Start(platform::session::WatchableRun run,
                                                                    const engine::PlatformPorts& ports);

  // How many frames of the run a fixed step of the window plays, each with StepFrame.
  int framesPerStep() const { return paused_ || played_->over() ? 0 : fast_ ? 2 : 1; }
  void StepFrame();
  void Press(WatchControl control);
  bool left() const { return left_; }
  bool saveAsked() { return std::exchange(saveAsked_, false); }
  WatchBar Bar() const;
  platform::session::GameSession& game() { return played_->game(); }
  const platform::session::WatchableRun& run() const { return run_; }
  // Told once, when the run reaches its game-over panel.
  std::function<void(const platform::session::RunSummary&)> onEnd;

 private:
  RunWatch(platform::session::WatchableRun run, std::unique_ptr<platform::session::WatchedRun> played)
      : run_(std::move(run)), played_(std::move(played)) {}

  platform::session::WatchableRun run_;
  std::unique_ptr<platform::session::WatchedRun> played_;
  bool paused_ = false;
  bool fast_ = false;
  bool left_ = false;
  bool saveAsked_ = false;
  bool told_ = false;
};

}  // namespace desktop
