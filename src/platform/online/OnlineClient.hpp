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

namespace platform::online {

struct OnlineSettings {
  std::string server;  // e.g. http://127.0.0.1:8080
  std::filesystem::path dataFolder;
  std::string name{};                     // the display name to use; empty keeps the one chosen before
  std::chrono::milliseconds retry{5000};  // between tries while the server does not answer
};

// The game's side of the online leaderboard. Every finished run goes to the outbox, and a worker
// thread registers the player, sends the outbox's runs and fetches the boards, so the frame loop only
// ever hands over a run or copies the last boards heard. Runs the server has not answered for stay
// in the outbox, for this launch's next try or a later launch's.
class OnlineClient : public session::LeaderboardClient {
 public:
  explicit OnlineClient(OnlineSettings settings);
  ~OnlineClient() override;
  OnlineClient(const OnlineClient&) = delete;
  OnlineClient& operator=(const OnlineClient&) = delete;

  void Submit(session::RunRecording recording, int score) override;
  void RefreshBoards() override;
  session::OnlineBoards Boards() const override;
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
  void FileAway(std::vector<Pending> pending);
  bool SignIn();
  bool Deliver();
  bool FetchBoards();
  void LoadAccount();
  void SaveAccount() const;
  std::vector<session::BoardRow> Rows(const std::string& path) const;

  OnlineSettings settings_;
  session::Outbox outbox_;
  std::optional<Account> account_;  // the worker's only
  std::string wantedName_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable delivered_;
  std::vector<Pending> pending_;
  session::OnlineBoards boards_;
  bool refresh_ = true;
  uint64_t submitted_ = 0;  // runs handed over so far
  uint64_t settled_ = 0;    // of those, the ones a finished round of the worker has seen
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace platform::online
