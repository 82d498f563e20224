#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform::session {

// Runs waiting to reach the score server, one file each in the data folder's outbox/. A file is
// written whole or not at all, and stays until the server has answered for it, so a run finished
// offline, or just before the game was closed, is sent on a later launch.
class Outbox {
 public:
  explicit Outbox(std::filesystem::path dataFolder) : folder_(std::move(dataFolder) / "outbox") {}

  // False, with the reason logged, when the file cannot be written.
  bool Put(const std::string& name, const std::string& bytes) const;
  // The waiting files' names, oldest name first.
  std::vector<std::string> Waiting() const;
  std::optional<std::string> Read(const std::string& name) const;
  void Remove(const std::string& name) const;
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

}  // namespace platform::session
