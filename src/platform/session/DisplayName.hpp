#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::session {

// A player's name on the shared leaderboard, checked alike by the game and the score server:
// 1 to 16 characters of UTF-8, printable, with no control, invisible or direction-changing
// characters that could make a name look like another or reorder the board around it.
struct DisplayName {
  static constexpr size_t kMaxCharacters = 16;

  // Why the name cannot be used, or nothing when it can.
  static std::optional<std::string> Problem(std::string_view name);
};

}  // namespace platform::session
