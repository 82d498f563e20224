#pragma once

#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/session/CommandEvent.hpp"
#include "platform/session/PointerEvent.hpp"
#include "platform/session/SessionOptions.hpp"

namespace platform::session {

// A recorded session: its options, its frame count and every pointer event and command with its
// frame. Played back, it gives the same run bit for bit. Files written before commands existed
// have none and read back as such.
struct Replay {
  static constexpr int kVersion = 1;

  SessionOptions options;
  uint64_t frames = 0;
  std::vector<PointerEvent> events;
  std::vector<CommandEvent> commands{};

  nlohmann::json ToJson() const;
  // The replay, or a message saying what is wrong with the text.
  static std::variant<Replay, std::string> Parse(const std::string& text);
};

}  // namespace platform::session
