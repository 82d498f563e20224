#include "platform/headless/BotSitting.hpp"

#include <memory>

#include "game/core/GameManager.hpp"
#include "game/player/PlayerController.hpp"
#include "game/ui/UIStart.hpp"
#include "platform/session/FreshDataFolder.hpp"
#include "platform/session/Interruption.hpp"
#include "platform/simulated/Bot.hpp"
#include "platform/simulated/Pilot.hpp"

namespace platform::headless {
namespace {

// The simulated player's hands on the session under way; a ranked run's session gets new ones.
struct Hands {
  Hands(session::GameSession& game, int runsLeft)
      : bot(game.scene(), game.main()), pilot(game.scene(), game.main(), runsLeft, &bot) {}
  simulated::Bot bot;
  simulated::Pilot pilot;
  uint64_t played = 0;  // frames of the run under way with the figure in play
};

}  // namespace

bool BotSitting::Play(const std::function<void(const session::RunSummary&)>& onRun) const {
  auto data = session::FreshDataFolder::Create();
  if (!data || !start.SeedInto(data->path())) return false;
  // Filled field by field: an optimising GCC takes the platform hook left out of a designated
  // initializer for one it may destroy unset.
  session::Sitting::Settings settings;
  settings.session.options = options;
  settings.session.ports = data->Ports();
  settings.session.trace = trace;
  settings.takeTicket = takeTicket;
  settings.submit = submit;
  session::Sitting sitting(std::move(settings));
  auto hands = std::make_unique<Hands>(sitting.game(), options.runs);
  sitting.onRun = [&](const session::RunSummary& summary) {
    hands->played = 0;
    if (onRun) onRun(summary);
  };
  sitting.onNewSession = [&] {
    hands = std::make_unique<Hands>(sitting.game(), options.runs - sitting.finishedRuns());
  };
  for (uint64_t frame = 1;
       frame <= options.maxFrames && sitting.finishedRuns() < options.runs && !session::Interruption(); ++frame) {
    session::GameSession& game = sitting.game();
    const content::MainScene& main = game.main();
    const bool inPlay = main.uiStart->playerInputUI->activeInHierarchy() && !main.playerController->isDead;
    if (inPlay) ++hands->played;
    // Past its share of the run the bot's hand stays where it is until the figure is down.
    const bool scored = stopAtScore && main.gameManager->score >= stopAtScore(sitting.finishedRuns() + 1);
    const bool looksAway = inPlay && (hands->played > playFrames || scored);
    const bool handsOff = beforeFrame && beforeFrame(sitting);
    if (!looksAway && !handsOff) {
      for (const session::PointerEvent& event : hands->pilot.EventsFor(game.frames() + 1, game.finishedRuns())) {
        game.Queue(event);
      }
    }
    sitting.Step(options.FrameTime(game.frames() + 1));
  }
  if (sitting.finishedRuns() < options.runs) sitting.Finish();
  return true;
}

}  // namespace platform::headless
