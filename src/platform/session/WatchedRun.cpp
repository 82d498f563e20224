/*
 * Plays a recording back through an ordinary game session. Start checks the rules version, makes a
 * throwaway folder and puts the saved state in it before the constructor builds the session there.
 * Each Step then feeds one frame's input and advances the game, until a run has been reported or
 * the recorded frames are used up.
 */
#include "platform/session/WatchedRun.hpp"

#include "platform/session/RulesVersion.hpp"

namespace platform::session {

std::variant<std::unique_ptr<WatchedRun>, std::string> WatchedRun::Start(RunRecording recording,
                                                                         const engine::PlatformPorts& ports) {
  if (recording.rules != kRulesVersion) {
    return "it was played under rules version " + recording.rules + ", and this build plays version " +
           std::string(kRulesVersion);
  }
  auto folder = FreshDataFolder::Create();
  if (!folder) return std::string("there is no room for a throwaway data folder to play it in");
  if (!recording.savedState.SeedInto(folder->path())) return std::string("its saved state could not be written");
  // The constructor is private, so std::make_unique could not reach it.
  return std::unique_ptr<WatchedRun>(new WatchedRun(std::move(recording), std::move(folder), ports));
}

WatchedRun::WatchedRun(RunRecording recording, std::unique_ptr<FreshDataFolder> folder,
                       const engine::PlatformPorts& ports)
    : recording_(std::move(recording)), folder_(std::move(folder)) {
  GameSession::Settings settings;
  settings.options = recording_.replay.options;
  settings.ports = folder_->Ports(ports);
  game_ = std::make_unique<GameSession>(std::move(settings));
  game_->onRun = [this](const RunSummary& summary) {
    // The first summary is kept and any later one ignored; having it makes over() true.
    if (!run_) run_ = summary;
  };
}

void WatchedRun::Step() {
  if (over()) return;
  // Frames count from 1, as FrameTime() and the input's frame numbers expect, so the counter moves
  // first.
  ++frame_;
  const auto& input = recording_.replay.input;
  // Relies on input sorted by frame. With events at frames 3, 3 and 7, the third step queues two
  // and the cursor then waits for the seventh.
  for (; next_ < input.size() && FrameOf(input[next_]) == frame_; ++next_) game_->Queue(input[next_]);
  game_->Step(recording_.replay.options.FrameTime(frame_));
}

}  // namespace platform::session
