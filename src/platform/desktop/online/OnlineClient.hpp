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

#include "platform/desktop/online/OnlineBoards.hpp"
#include "platform/session/Outbox.hpp"
#include "platform/session/RunRecording.hpp"

namespace desktop::online {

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
class OnlineClient {
 public:
  explicit OnlineClient(OnlineSettings settings);
  ~OnlineClient();
  OnlineClient(const OnlineClient&) = delete;
  OnlineClient& operator=(const OnlineClient&) = delete;

  // A run at its game over, with the score it claims. Returns at once.
  void Submit(platform::session::RunRecording recording, int score);
  // Asks for the boards again (the overlay is opening).
  void RefreshBoards();
  OnlineBoards Boards() const;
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
    platform::session::RunRecording recording;
    int score = 0;
  };

  void Work();
  void FileAway(std::vector<Pending> pending);
  bool SignIn();
  bool Deliver();
  bool FetchBoards();
  void LoadAccount();
  void SaveAccount() const;
  std::vector<BoardRow> Rows(const std::string& path) const;

  OnlineSettings settings_;
  platform::session::Outbox outbox_;
  std::optional<Account> account_;  // the worker's only
  std::string wantedName_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable delivered_;
  std::vector<Pending> pending_;
  OnlineBoards boards_;
  bool refresh_ = true;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace desktop::online
