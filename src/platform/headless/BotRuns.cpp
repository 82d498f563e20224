#include "platform/headless/BotRuns.hpp"

#include "game/player/PlayerController.hpp"
#include "game/ui/UIStart.hpp"
#include "platform/headless/HeadlessSession.hpp"
#include "platform/simulated/Bot.hpp"
#include "platform/simulated/Pilot.hpp"

namespace platform::headless {

std::vector<RecordedRun> RecordBotRuns(session::SessionOptions options, const session::SavedState& start,
                                       uint64_t playFrames) {
  std::vector<RecordedRun> runs;
  auto headless = HeadlessSession::Create(options, nullptr, true, start);
  if (!headless) return runs;
  session::GameSession& game = headless->game();
  const content::MainScene& main = game.main();
  simulated::Bot bot(game.scene(), main);
  simulated::Pilot pilot(game.scene(), main, options.runs, &bot);
  uint64_t played = 0;  // frames of the run under way with the figure in play
  game.onRun = [&](const session::RunSummary& summary) {
    runs.push_back({session::RunRecording::Of(game.Recording(), start, summary.run), summary});
    played = 0;
  };
  for (uint64_t frame = 1; frame <= options.maxFrames && game.finishedRuns() < options.runs; ++frame) {
    const bool inPlay = main.uiStart->playerInputUI->activeInHierarchy() && !main.playerController->isDead;
    if (inPlay) ++played;
    // Past its share of the run the bot's hand stays where it is until the figure is down.
    if (!inPlay || played <= playFrames) {
      for (const session::PointerEvent& event : pilot.EventsFor(frame, game.finishedRuns())) game.Queue(event);
    }
    game.Step(options.FrameTime(frame));
  }
  return runs;
}

}  // namespace platform::headless
