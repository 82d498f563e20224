/*
 * Turns one server message into one line of JSON on standard error: the clock and the level become
 * text first, the caller's fields join them in one ordered object, and the finished line goes out
 * through the raw write call.
 */
#include "platform/server/ServerLog.hpp"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

namespace platform::server {
namespace {

std::string Now() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // The calendar fields stop at whole seconds, so the rest is taken as a remainder: 5'250'000
  // microseconds leave 250000, printed as .250000.
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1'000'000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%06lldZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<long long>(micros));
  return text;
}

const char* NameOf(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

}  // namespace

void ServerLog(LogLevel level, std::string_view message, const nlohmann::json& fields) {
  nlohmann::ordered_json line = {{"time", Now()}, {"level", NameOf(level)}, {"message", message}};
  // Keys are unique, so a field called "level" replaces the value set above and keeps its place.
  for (const auto& [key, value] : fields.items()) line[key] = value;
  // One write a line, so lines from several workers do not interleave.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  for (size_t written = 0; written < text.size();) {
    const ssize_t n = ::write(STDERR_FILENO, text.data() + written, text.size() - written);
    // Gives up the rest of the line without telling the caller.
    if (n <= 0) return;
    written += static_cast<size_t>(n);
  }
}

}  // namespace platform::server
