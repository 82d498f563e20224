#pragma once

#include <string>
#include <string_view>

#include "engine/log/Log.hpp"

namespace engine {

// One scene's log: each line goes to the process's log like any other and to the scene's own
// listener (its session's trace), so scenes stepped side by side never hear each other's lines.
class SceneLog {
 public:
  void Message(std::string_view text, std::string_view context = {}) { Write(LogLevel::Message, text, context); }
  void Warning(std::string_view text, std::string_view context = {}) { Write(LogLevel::Warning, text, context); }
  void Error(std::string_view text, std::string_view context = {}) { Write(LogLevel::Error, text, context); }

  void Write(LogLevel level, std::string_view text, std::string_view context) {
    Log::Write(level, text, context);
    if (listener) listener(LogEntry{level, std::string(text), std::string(context)});
  }

  // Called for every line as it is written (the session's trace listens here).
  Log::Listener listener;
};

}  // namespace engine
