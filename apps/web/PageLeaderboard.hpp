#pragma once

#include <optional>
#include <string>

#include "platform/session/LeaderboardClient.hpp"
#include "platform/session/Outbox.hpp"
#include "platform/session/TicketPool.hpp"

namespace web {

// The phone build's way to the online leaderboard. A run at its game over is put in the outbox in
// the saves folder (an atomic file, written through to IndexedDB like every save) and the page
// sends what the outbox holds with fetch, registering the player first; the boards it fetches come
// back here as JSON. Nothing here waits on the network.
class PageLeaderboard : public platform::session::LeaderboardClient {
 public:
  // `name` has passed the display-name rules, or is empty for one the board gives; the page keeps it
  // for registering and renaming.
  explicit PageLeaderboard(const std::string& name);

  void Submit(platform::session::RunRecording recording, int score) override;
  std::optional<platform::session::Ticket> TakeTicket() override;
  void AskDaily() override;
  std::optional<platform::session::Ticket> TakeDaily() override;
  void RefreshBoards() override;
  platform::session::OnlineBoards Boards() const override;
  void Dismiss(const std::string& notice) override;
  void AskName(const std::string& name) override;
  void Rename(const std::string& name) override;
  void FetchRun(const std::string& board, const platform::session::BoardRow& row) override;
  std::optional<platform::session::WatchableRun> TakeWatchable() override;

 private:
  platform::session::OnlineBoards ReadBoards() const;

  platform::session::Outbox outbox_;
  platform::session::TicketPool tickets_;
  std::string name_;
  uint64_t filed_ = 0;  // runs put in the outbox by this visit
  // What the boards were last read as, and the page's count of changes then: the frame asks every
  // time the boards are shown, and they change only when a round of sending ends or a run is put.
  mutable std::optional<platform::session::OnlineBoards> read_;
  mutable int readAtNews_ = 0;
};

}  // namespace web
