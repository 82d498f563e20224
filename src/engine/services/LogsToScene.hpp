#pragma once

#include <string_view>

#include "engine/log/Log.hpp"
#include "engine/log/SceneLog.hpp"

namespace engine {

// A service whose lines belong to the scene it serves: the scene's services hand it the scene's
// log when it is installed or made. A service used on its own writes to the process's log.
class LogsToScene {
 public:
  virtual ~LogsToScene() = default;
  void UseLog(SceneLog& log) { log_ = &log; }

 protected:
  void LogMessage(std::string_view text) const { Write(LogLevel::Message, text); }
  void LogWarning(std::string_view text) const { Write(LogLevel::Warning, text); }

 private:
  void Write(LogLevel level, std::string_view text) const {
    if (log_) {
      log_->Write(level, text, {});
    } else {
      Log::Write(level, text, {});
    }
  }
  SceneLog* log_ = nullptr;
};

}  // namespace engine
