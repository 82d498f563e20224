#include "platform/session/RunObserver.hpp"

#include "game/core/GameManager.hpp"
#include "game/player/IPlayerCommand.hpp"
#include "game/player/PlayerController.hpp"
#include "game/ui/UIStart.hpp"

namespace platform::session {

void RunObserver::AfterFrame(uint64_t frame, const std::function<void(const RunSummary&)>& onRun) {
  const auto& figure = *main_.playerController;
  // A run begins when play does; the playing flag stays set on the game-over screen until the
  // restart, so only its rise counts.
  const bool playing = main_.gameManager->isPlay;
  if (playing && !wasPlaying_) runBegun_ = true;
  wasPlaying_ = playing;
  if (figure.isDead && !wasDead_ && runBegun_) {
    // Dying with a square under the figure means it arrived at the wrong height; over nothing, it fell.
    const auto* command = figure.buttonDown.Get();
    lastDeath_ = command && command->ObjectBelow(figure, -1) ? "height" : "fall";
  }
  wasDead_ = figure.isDead;

  const bool over = main_.restartButton->IsInteractable();
  if (over && !wasOver_ && runBegun_) {
    onRun(Summary(frame, lastDeath_));
    ++finished_;
    runBegun_ = false;
    runStartFrame_ = frame;
    lastDeath_ = "none";
  }
  wasOver_ = over;
}

void RunObserver::Finish(uint64_t frame, const std::function<void(const RunSummary&)>& onRun) {
  if (runBegun_) onRun(Summary(frame, "none"));
}

RunSummary RunObserver::Summary(uint64_t frame, const char* death) const {
  const auto& state = *main_.gameManager;
  RunSummary summary;
  summary.run = finished_ + 1;
  summary.seed = seed_;
  summary.score = state.score;
  summary.diamonds = state.diamonds;
  summary.diamondsPlus = state.diamondsPlus;
  summary.frames = frame - runStartFrame_;
  summary.death = death;
  summary.secondChance = main_.playerController->isSecondChance;
  return summary;
}

}  // namespace platform::session
