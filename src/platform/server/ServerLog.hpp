#pragma once

#include <string_view>

namespace platform::server {

// The server's own lines, on standard error. The game's log stays quiet in the server: every
// re-play would repeat what a game says as it plays.
void ServerLog(std::string_view line);

}  // namespace platform::server
