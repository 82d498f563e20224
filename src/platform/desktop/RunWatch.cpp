/*
 * Plays a recorded run through a replay session: Start either builds one or hands back the reason
 * it cannot, StepFrame moves it on by a frame, and presses only set flags that the window reads
 * back through the accessors and Bar.
 */
#include "platform/desktop/RunWatch.hpp"

namespace desktop {

std::variant<std::unique_ptr<RunWatch>, std::string> RunWatch::Start(platform::session::WatchableRun run,
                                                                     const engine::PlatformPorts& ports) {
  auto started = platform::session::WatchedRun::Start(run.recording, ports);
  if (auto* problem = std::get_if<std::string>(&started)) return std::move(*problem);
  // The constructor is private, so make_unique cannot be used here.
  return std::unique_ptr<RunWatch>(
      new RunWatch(std::move(run), std::move(std::get<std::unique_ptr<platform::session::WatchedRun>>(started))));
}

void RunWatch::StepFrame() {
  played_->Step();
  if (played_->run() && !told_) {
    // Set before the call, so a handler that steps the run again is not told twice.
    told_ = true;
    if (onEnd) onEnd(*played_->run());
  }
}

void RunWatch::Press(WatchControl control) {
  switch (control) {
    case WatchControl::Pause:
      paused_ = !paused_;
      break;
    case WatchControl::Speed:
      fast_ = !fast_;
      break;
    case WatchControl::Save:
      saveAsked_ = true;
      break;
    case WatchControl::Leave:
      left_ = true;
      break;
  }
}

WatchBar RunWatch::Bar() const {
  WatchBar bar;
  bar.shown = true;
  bar.name = run_.name;
  bar.score = run_.score;
  bar.paused = paused_;
  bar.fast = fast_;
  if (played_->run()) bar.endedWith = played_->run()->score;
  return bar;
}

}  // namespace desktop
