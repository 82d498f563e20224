#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/session/GameSession.hpp"
#include "platform/session/InputEvent.hpp"
#include "platform/session/RunRecording.hpp"
#include "platform/session/RunSummary.hpp"
#include "platform/session/SavedState.hpp"
#include "platform/session/Ticket.hpp"

namespace platform::session {

// The game from launch to close, as a player sits at it, a session at a time. A run is ranked
// when a ticket is at hand as play is pressed: the press then begins a session of its own, built
// from the saved data as it stands and on the ticket's seed, as a fresh launch would be, with the
// press made again at its first frame; the run's recording is that session up to its game-over
// panel, so nothing from earlier runs (the random source's state, the track's last gap, the
// scene's clock) reaches it. Without a ticket the run plays on in the session it was pressed in,
// unranked, as a practice session does. A ticket handed over (the day's shared seed, asked for
// live) begins such a session at once; a practice ticket's run plays there but is not sent.
class Sitting {
 public:
  using TakeTicket = std::function<std::optional<Ticket>()>;
  using SubmitRun = std::function<void(RunRecording recording, int score)>;

  struct Settings {
    // Every session's settings; the options' seed is the first session's, a ranked run's is its ticket's.
    GameSession::Settings session;
    // Gives a ticket when play is pressed, or nothing; empty for a sitting that ranks nothing.
    TakeTicket takeTicket{};
    // Hears of each ranked run at its game over.
    SubmitRun submit{};
  };

  explicit Sitting(Settings settings);

  void Queue(InputEvent input) { game_->Queue(std::move(input)); }
  void Step(float frameTime);
  // Plays a run on `ticket` now, as a press of play with it at hand would: a session of its own.
  void BeginOn(Ticket ticket);
  // Tells the run under way, if one has begun.
  void Finish() { game_->Finish(); }

  GameSession& game() { return *game_; }
  // The ticket of the session under way, when it plays a ranked run.
  const std::optional<Ticket>& ticket() const { return ticket_; }
  int finishedRuns() const { return finishedRuns_; }

  // Each run of the sitting at its game-over panel, numbered across the sitting.
  std::function<void(const RunSummary&)> onRun;
  // A ranked run's session has just replaced the one before it (whoever holds its scene lets go).
  std::function<void()> onNewSession;

 private:
  void Begin(std::optional<Ticket> ticket);
  void TellRun(RunSummary summary);
  bool PlayPressed(bool wasStarting) const;

  Settings settings_;
  std::unique_ptr<GameSession> game_;
  std::optional<Ticket> ticket_;
  SavedState saved_;
  bool rankedRunOver_ = false;
  int finishedRuns_ = 0;
};

}  // namespace platform::session
