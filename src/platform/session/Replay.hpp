#pragma once

#include <string>
#include <string_view>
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
  // Far beyond any screen, yet small enough that gesture distances stay finite.
  static constexpr float kMaxCoordinate = 1e6f;
  // What a compact replay file begins with.
  static constexpr std::string_view kCompactMagic = "FSREPLAY";

  SessionOptions options;
  uint64_t frames = 0;
  std::vector<InputEvent> input;

  nlohmann::json ToJson() const;
  // The replay, or a message saying what is wrong with the text.
  static std::variant<Replay, std::string> Parse(const std::string& text);
  // The same from a document already parsed (a replay inside another file), with the same checks.
  static std::variant<Replay, std::string> FromJson(const nlohmann::json& root);
  // The same content in a compact binary layout beside the JSON, read without parsing any text: a
  // long session's JSON costs more to read than to play. Its frames are told apart from the first.
  std::string Compact() const;
  static bool IsCompact(std::string_view bytes) { return bytes.starts_with(kCompactMagic); }
  static std::variant<Replay, std::string> FromCompact(std::string_view bytes);
};

}  // namespace platform::session
