#include "platform/session/Interruption.hpp"

#include <csignal>
#include <initializer_list>

namespace platform::session {
namespace {

volatile std::sig_atomic_t caught = 0;

extern "C" void Remember(int signal) { caught = signal; }

}  // namespace

void CatchInterruptions() {
  struct sigaction action {};
  action.sa_handler = Remember;
  sigemptyset(&action.sa_mask);
  // Restarted, so a write under way is not cut short; reset, so a second signal kills.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  // A closed terminal (SIGHUP) and a reader that went away (SIGPIPE, `| head`) end it the same way.
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaction(signal, &action, nullptr);
}

int Interruption() { return caught; }

void EndIfInterrupted() {
  const int signal = caught;
  if (signal == 0) return;
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace platform::session
