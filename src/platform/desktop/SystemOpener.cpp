/*
 * Starts the opener as a child process and keeps its id until Reap finds it ended. Reap has to be
 * called now and then, or ended children stay behind as zombies.
 */
#include "platform/desktop/SystemOpener.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/log/Log.hpp"

extern char** environ;

namespace desktop {
namespace {

constexpr const char* kOpener = "xdg-open";

void LogEnd(pid_t child, int status) {
  // The exit code means something only after a normal exit, so that is tested first.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
  engine::Log::Warning(std::string(kOpener) + " (process " + std::to_string(child) + ") could not open the file: " +
                       (WIFEXITED(status) ? "exit code " + std::to_string(WEXITSTATUS(status)) : "it was stopped"));
}

}  // namespace

bool SystemOpener::Open(const std::filesystem::path& file) {
  std::string program = kOpener;
  std::string argument = file.string();
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  // The error number comes back as the result, not through errno.
  const int failed = ::posix_spawnp(&child, kOpener, nullptr, nullptr, argv, environ);
  if (failed != 0) {
    engine::Log::Warning("Cannot start " + program + " for '" + argument + "': " + std::strerror(failed));
    return false;
  }
  running_.push_back(child);
  return true;
}

void SystemOpener::Reap() {
  std::erase_if(running_, [](pid_t child) {
    int status = 0;
    // With WNOHANG a child still running gives 0 at once, so it stays listed for the next call.
    if (::waitpid(child, &status, WNOHANG) != child) return false;
    LogEnd(child, status);
    return true;
  });
}

}  // namespace desktop
