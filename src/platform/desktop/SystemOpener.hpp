#pragma once

#include <sys/types.h>

#include <filesystem>
#include <vector>

namespace desktop {

// Opens a file in the user's own program for it, as a share sheet would offer it: `xdg-open`
// started directly (never through a shell), with the path as its one argument. The game does not
// wait for it; Reap() collects the ones that have ended and logs those that failed.
class SystemOpener {
 public:
  SystemOpener() = default;
  SystemOpener(const SystemOpener&) = delete;
  SystemOpener& operator=(const SystemOpener&) = delete;
  // Openers still running are left to finish on their own: some wait for the viewer to close.
  ~SystemOpener() { Reap(); }

  // False, with a log line, when the opener cannot be started.
  bool Open(const std::filesystem::path& file);
  void Reap();

 private:
  std::vector<pid_t> running_;
};

}  // namespace desktop
