#pragma once

#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/session/InputEvent.hpp"
#include "platform/session/SessionOptions.hpp"

namespace platform::session {

// A recorded session: its options, its frame count and every pointer event and command with its
// frame, in the order they came. Played back, it gives the same run bit for bit.
struct Replay {
  // Version 3: the second-chance offer takes no press in its first moment and declines itself when
  // left alone. Version 2 files took a press on it at once, and version 1 files applied input before
  // its frame; either would play differently, so both are refused.
  static constexpr int kVersion = 3;

  SessionOptions options;
  uint64_t frames = 0;
  std::vector<InputEvent> input;

  nlohmann::json ToJson() const;
  // The replay, or a message saying what is wrong with the text.
  static std::variant<Replay, std::string> Parse(const std::string& text);
};

}  // namespace platform::session
