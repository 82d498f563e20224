#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform::session {

// What the player is to be told of a run that will not be ranked: its entry's name, the server's
// reason code (or the outbox's own, for an entry that can never be sent) and when it was set aside.
struct OutboxNotice {
  std::string name;
  std::string code;
  int64_t at = 0;  // seconds since 1970
};

// Runs waiting to reach the score server, one file each in the data folder's outbox/. A file is
// written whole or not at all, and stays until the server has answered for it, so a run finished
// offline, or just before the game was closed, is sent on a later launch. A run the server refuses
// for good, or an entry that can never be sent (too large, not a file), is never dropped unseen:
// it is set aside in outbox/refused/ with its reason until the player has been told and dismisses
// it, or a week has passed. Both clients, the desktop's and the phone's, keep their runs here.
class Outbox {
 public:
  static constexpr int64_t kNoticeSeconds = 7 * 24 * 60 * 60;
  // The most a server takes; a larger run is set aside as "too-large" without being sent.
  static constexpr size_t kMaxRunBytes = 8 * 1024 * 1024;

  explicit Outbox(const std::filesystem::path& dataFolder) : folder_(dataFolder / "outbox") {}

  // False, with the reason logged, when the file cannot be written.
  bool Put(const std::string& name, const std::string& bytes) const;
  // The waiting runs' names, oldest name first; entries that can never be sent are set aside.
  std::vector<std::string> Waiting(int64_t now) const;
  std::optional<std::string> Read(const std::string& name) const;
  // A run the server has taken.
  void Remove(const std::string& name) const;
  // A run the server refused for good, with the reason it gave.
  void SetAside(const std::string& name, const std::string& code, int64_t now) const;
  // News for the player with no run waiting behind it (a run an operator took off the boards).
  void Tell(const std::string& name, const std::string& code, int64_t now) const;
  // What the player has yet to be told, oldest first; anything older than a week goes.
  std::vector<OutboxNotice> Notices(int64_t now) const;
  void Dismiss(const std::string& name) const;
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path refused() const { return folder_ / "refused"; }

  std::filesystem::path folder_;
};

}  // namespace platform::session
