#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace platform::server {

enum class LogLevel { Info, Warning, Error };

// The server's own lines, on standard error, one JSON object a line: "time" (UTC, to the
// microsecond), "level", "message", then `fields` (a request's "request" id, its "route", ...).
// The game's log stays quiet in the server: every re-play would repeat what a game says as it plays.
void ServerLog(LogLevel level, std::string_view message, const nlohmann::json& fields = nlohmann::json::object());
inline void ServerLog(std::string_view message) { ServerLog(LogLevel::Info, message); }

}  // namespace platform::server
