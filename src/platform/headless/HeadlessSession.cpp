/*
 * Builds a game on a freshly seeded data folder and steps it frame by frame until a limit is met.
 * Before each step the frame's input is queued, either from the script or from the pilot, which is
 * told how many runs are over. Create has to come first, since it is what ties the folder to the
 * game.
 */
#include "platform/headless/HeadlessSession.hpp"

#include "platform/session/Interruption.hpp"
#include "platform/simulated/Bot.hpp"
#include "platform/simulated/Pilot.hpp"

namespace platform::headless {

std::unique_ptr<HeadlessSession> HeadlessSession::Create(const session::SessionOptions& options, std::ostream* trace,
                                                         bool record, const session::SavedState& start,
                                                         const engine::PlatformPorts& ports) {
  auto data = session::FreshDataFolder::Create();
  if (!data || !start.SeedInto(data->path())) return nullptr;
  // The constructor is private, which std::make_unique could not reach.
  return std::unique_ptr<HeadlessSession>(new HeadlessSession(options, std::move(data), trace, record, ports));
}

HeadlessSession::HeadlessSession(const session::SessionOptions& options, std::unique_ptr<session::FreshDataFolder> data,
                                 std::ostream* trace, bool record, const engine::PlatformPorts& ports)
    : options_(options), data_(std::move(data)) {
  session::GameSession::Settings settings;
  settings.options = options_;
  // The parameter `data` has been moved from by now, so only the member may be used here.
  settings.ports = data_->Ports(ports);
  settings.trace = trace;
  settings.record = record;
  game_ = std::make_unique<session::GameSession>(std::move(settings));
}

void HeadlessSession::Run(const std::function<void(const session::RunSummary&)>& onRun,
                          const std::vector<session::InputEvent>* script) {
  session::GameSession& game = *game_;
  game.onRun = onRun;
  simulated::Bot bot(game.scene(), game.main());
  simulated::Pilot pilot(game.scene(), game.main(), options_.runs, options_.bot ? &bot : nullptr, options_.botStopsAt);
  size_t next = 0;

  // An interrupted session ends as if its frames had run out.
  for (uint64_t frame = 1; frame <= options_.maxFrames && !session::Interruption(); ++frame) {
    if (script) {
      // Events must be in frame order, counted from 1: one numbered below the current frame never
      // matches and holds back those after it. With events at frames 3, 3 and 5, frame 3 queues
      // two, frame 4 none and frame 5 the last.
      for (; next < script->size() && session::FrameOf((*script)[next]) == frame; ++next) game.Queue((*script)[next]);
    } else {
      for (const session::PointerEvent& event : pilot.EventsFor(frame, game.finishedRuns())) game.Queue(event);
    }
    if (!game.Step(options_.FrameTime(frame))) break;  // the replay being written is full
    // A recording ends with the last run; a replay plays all its frames.
    if (!script && game.finishedRuns() >= options_.runs) break;
  }
  if (game.finishedRuns() < options_.runs) game.Finish();
}

}  // namespace platform::headless
