/*
 * Asks the fc-match program for the font file that fits a pattern, reading its answer through a
 * pipe. A failed start, an unclean exit or an empty answer gives nothing.
 */
#include "platform/desktop/FontconfigMatch.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace desktop {
namespace {

// All a child writes to `pipe` until it closes it.
std::string ReadAll(int pipe) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(pipe, buffer, sizeof buffer);
    if (got > 0) {
      text.append(buffer, static_cast<size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      return text;
    }
  }
}

bool EndedWell(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

std::optional<std::filesystem::path> FontconfigMatch(const std::string& pattern) {
  int ends[2];
  // Close-on-exec keeps both ends out of the child; the copy that dup2 makes on its standard
  // output stays open.
  if (::pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  // Its complaints about a broken configuration are not the game's to show.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::string program = "fc-match";
  std::string format = "--format=%{file}";
  std::string wanted = pattern;
  char* argv[] = {program.data(), format.data(), wanted.data(), nullptr};
  pid_t child = 0;
  const int failed = ::posix_spawnp(&child, program.c_str(), &actions, nullptr, argv, environ);
  // The parent's write end must close before reading, or ReadAll would never see the end of the
  // pipe.
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[1]);
  if (failed != 0) {
    ::close(ends[0]);
    return std::nullopt;
  }
  // Read before waiting: a child blocked on a full pipe would never exit.
  const std::string file = ReadAll(ends[0]);
  ::close(ends[0]);
  if (!EndedWell(child) || file.empty()) return std::nullopt;
  return std::filesystem::path(file);
}

}  // namespace desktop
