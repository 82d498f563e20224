/*
 * Writes one whole line at a time to standard error, a mutex keeping threads apart.
 */
#include "platform/server/ServerLog.hpp"

#include <cstdio>
#include <mutex>

namespace platform::server {

void ServerLog(std::string_view line) {
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace platform::server
