#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/session/LeaderboardClient.hpp"
#include "platform/session/OnlineBoards.hpp"
#include "platform/session/Outbox.hpp"
#include "platform/session/RunRecording.hpp"
#include "platform/session/TicketPool.hpp"

namespace platform::online {

struct OnlineSettings {
  std::string server;  // e.g. http://127.0.0.1:8080
  std::filesystem::path dataFolder;
  std::string name{};                     // the display name to use; empty keeps the one chosen before
  std::chrono::milliseconds retry{5000};  // between tries while the server does not answer
  // A recovery code from another device: the account it belongs to moves here, in place of any
  // this folder had.
  std::string recover{};
};

// The game's side of the online leaderboard. Every finished ranked run goes to the outbox, and a
// worker thread registers the player, keeps a few tickets for ranked runs at hand, sends the
// outbox's runs and fetches the boards, so the frame loop only ever takes a ticket, hands over a
// run or copies the last boards heard. Runs the server has not answered for stay in the outbox, for
// this launch's next try or a later launch's; so do runs of a rules version the server no longer
// plays, which another instance may still take.
class OnlineClient : public session::LeaderboardClient {
 public:
  explicit OnlineClient(OnlineSettings settings);
  ~OnlineClient() override;
  OnlineClient(const OnlineClient&) = delete;
  OnlineClient& operator=(const OnlineClient&) = delete;

  void Submit(session::RunRecording recording, int score) override;
  std::optional<session::Ticket> TakeTicket() override;
  void AskDaily() override;
  std::optional<session::Ticket> TakeDaily() override;
  void RefreshBoards() override;
  session::OnlineBoards Boards() const override;
  void Dismiss(const std::string& notice) override;
  void AskName(const std::string& name) override;
  void Rename(const std::string& name) override;
  void FetchRun(const std::string& board, const session::BoardRow& row) override;
  std::optional<session::WatchableRun> TakeWatchable() override;
  // Waits until the outbox is empty and the boards have been fetched since; false on timeout.
  bool WaitUntilDelivered(std::chrono::milliseconds timeout);

 private:
  struct Account {
    int64_t player = 0;
    std::string token;
    std::string name;
  };
  struct Pending {
    std::string name;
    session::RunRecording recording;
    int score = 0;
  };

  void Work();
  void FileAway(const std::vector<Pending>& pending);
  bool SignIn();
  // Moves the account of `settings_.recover` here; false while the server cannot be reached.
  bool Recover();
  bool TakeTickets();
  // Today's daily ticket, when the frame has asked for one; `reached` says whether the server answers.
  void TakeDailyTicket(bool reached);
  bool Deliver();
  bool FetchBoards();
  int HearOfMyRuns();
  void CheckAskedName();
  // The run asked for to be watched, if any, fetched and handed to the frame.
  void FetchWantedRun();
  // The oldest notice on the boards the frame reads; under the lock.
  void Tell(const std::vector<session::OutboxNotice>& notices);
  void LoadAccount();
  void SaveAccount() const;
  std::vector<session::BoardRow> Rows(const std::string& path) const;

  OnlineSettings settings_;
  session::Outbox outbox_;
  std::optional<Account> account_;  // the worker's only
  std::string recovery_;            // the account's recovery code, as the server gave it
  uint64_t filed_ = 0;              // runs put in the outbox by this launch
  std::string wantedName_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable delivered_;
  std::vector<Pending> pending_;
  session::OnlineBoards boards_;
  session::TicketPool tickets_;  // shared with the frame, which takes from it
  int64_t player_ = 0;           // whose tickets are taken; 0 before the first registration
  bool refresh_ = true;
  bool ticketTaken_ = false;              // since the worker last filled the pool
  std::optional<std::string> askedName_;  // a name to ask the board about
  std::optional<std::string> renameTo_;   // the name the player chose, for the worker to send
  // The board's address of a run to be watched, and whose it is, for the worker to fetch.
  std::optional<std::pair<std::string, std::string>> wantedRun_;
  std::optional<session::WatchableRun> watchable_;  // fetched, for the frame to take
  std::optional<session::Ticket> daily_;            // today's, taken live, for the frame to take
  std::string playedDay_;                           // the last day whose ranked daily attempt was taken
  uint64_t submitted_ = 0;                          // runs handed over so far
  uint64_t settled_ = 0;                            // of those, the ones a finished round of the worker has seen
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace platform::online
