#include "platform/session/Sitting.hpp"

#include <utility>

#include "engine/ui/RectLayout.hpp"
#include "game/ui/UIStart.hpp"

namespace platform::session {
namespace {

// The finger that makes the press again in a ranked run's first frame; the keyboard's one on the desktop.
constexpr int kPressPointer = 9;

}  // namespace

Sitting::Sitting(Settings settings) : settings_(std::move(settings)) { Begin(std::nullopt); }

void Sitting::Begin(std::optional<Ticket> ticket) {
  GameSession::Settings session = settings_.session;
  if (ticket) {
    // The screen as it is now (a window may have changed size since the launch): the run is
    // played, and its recording states it, at that size.
    session.options.screenWidth = game_->scene().screen().width;
    session.options.screenHeight = game_->scene().screen().height;
    // Both would keep their files in the same folder: the one before goes first.
    game_.reset();
    saved_ = session.ports.dataFolder.empty() ? SavedState{} : SavedState::Read(session.ports.dataFolder);
    session.options.seed = ticket->seed;
    session.options.runs = 1;
    session.options.frameTime = SessionOptions::kFrameTime;
    session.options.frameTimes.clear();
    session.record = true;
  }
  ticket_ = std::move(ticket);
  rankedRunOver_ = false;
  game_ = std::make_unique<GameSession>(std::move(session));
  game_->onRun = [this](const RunSummary& summary) { TellRun(summary); };
  if (!ticket_) return;
  const engine::Selectable& play = *game_->main().playButton;
  const auto rect = play.gameObject().GetComponent<engine::RectLayout>()->ScreenRect(game_->scene().screen());
  const engine::Vector2 centre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
  game_->Queue(PointerEvent{0, PointerEvent::Kind::Down, kPressPointer, centre});
  game_->Queue(PointerEvent{0, PointerEvent::Kind::Up, kPressPointer, centre});
}

// Play was pressed in the frame just stepped: the title began its way into a run.
bool Sitting::PlayPressed(bool wasStarting) const { return !wasStarting && game_->main().uiStart->isGoAnimate; }

void Sitting::Step(float frameTime) {
  const bool wasStarting = game_->main().uiStart->isGoAnimate;
  game_->Step(frameTime);
  const bool rankedRunAhead = ticket_ && !rankedRunOver_;
  if (!settings_.takeTicket || rankedRunAhead || !PlayPressed(wasStarting)) return;
  std::optional<Ticket> ticket = settings_.takeTicket();
  if (!ticket) return;  // unranked: the run plays on here
  BeginOn(std::move(*ticket));
}

void Sitting::BeginOn(Ticket ticket) {
  Begin(std::move(ticket));
  if (onNewSession) onNewSession();
}

void Sitting::TellRun(RunSummary summary) {
  ++finishedRuns_;
  const bool ranked = ticket_ && !ticket_->practice && !rankedRunOver_ && summary.death != "none";
  if (ticket_) rankedRunOver_ = true;
  if (ranked && settings_.submit) {
    settings_.submit(RunRecording::Of(game_->Recording(), saved_, ticket_->id), summary.score);
  }
  summary.run = finishedRuns_;
  if (onRun) onRun(summary);
}

}  // namespace platform::session
