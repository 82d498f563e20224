#pragma once

#include <optional>

#include "platform/session/OnlineBoards.hpp"
#include "platform/session/RunRecording.hpp"
#include "platform/session/Ticket.hpp"
#include "platform/session/WatchableRun.hpp"

namespace platform::session {

// A platform's way to the online leaderboard (libcurl on the desktop, the browser's fetch in the
// phone build). Every call returns at once: the frame loop never waits on the network.
class LeaderboardClient {
 public:
  virtual ~LeaderboardClient() = default;

  // A ranked run at its game over, with the score it claims; kept until the server has answered for it.
  virtual void Submit(RunRecording recording, int score) = 0;
  // A ticket for the run that play has just been pressed for, from those kept at hand; nothing
  // when none is left (the run is then unranked).
  virtual std::optional<Ticket> TakeTicket() = 0;
  // Asks the server for today's daily ticket, live: never one kept at hand. `OnlineBoards` says
  // how it goes (dailyAsked, dailyWords) until TakeDaily hands it over, once.
  virtual void AskDaily() = 0;
  virtual std::optional<Ticket> TakeDaily() = 0;
  // Asks for the boards again (the leaderboard is opening).
  virtual void RefreshBoards() = 0;
  // The boards as last heard.
  virtual OnlineBoards Boards() const = 0;
  // The player has read the notice of `OnlineBoards::notice`: it goes.
  virtual void Dismiss(const std::string& notice) = 0;
  // The board's verdict on a name the player is typing, heard in `OnlineBoards::nameVerdict`.
  virtual void AskName(const std::string& name) = 0;
  // The player's name from now on, on the boards as soon as the server has it.
  virtual void Rename(const std::string& name) = 0;
  // Fetches the run that holds `row`'s place on `board` ("leaderboard", "weekly" or "daily"), to be
  // watched; `OnlineBoards::watchWords` says how it goes until TakeWatchable hands it over, once.
  // A client that cannot fetch runs says so there.
  virtual void FetchRun(const std::string& board, const BoardRow& row) = 0;
  virtual std::optional<WatchableRun> TakeWatchable() = 0;
};

}  // namespace platform::session
