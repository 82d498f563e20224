#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Message, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
  std::string context;  // name of the scene object the message concerns, may be empty
};

// The process's log. Keeps the recent lines (up to 10,000) so tests can read what was said and
// optionally echoes them to stderr for the programs. What a scene says reaches its own listener
// through the scene's log (SceneLog).
class Log {
 public:
  static void Message(std::string_view text, std::string_view context = {});
  static void Warning(std::string_view text, std::string_view context = {});
  static void Error(std::string_view text, std::string_view context = {});

  // A copy of the kept lines: another thread may be writing the next one.
  static std::vector<LogEntry> Entries();
  static void Clear();
  static bool Contains(std::string_view text);

  static void SetEcho(bool echoToStderr);
  using Listener = std::function<void(const LogEntry&)>;

  static void Write(LogLevel level, std::string_view text, std::string_view context);
};

}  // namespace engine
