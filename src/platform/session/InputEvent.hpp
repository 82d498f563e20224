#pragma once

#include <cstdint>
#include <variant>

#include "platform/session/CommandEvent.hpp"
#include "platform/session/PointerEvent.hpp"

namespace platform::session {

// What a platform hands a frame: a pointer event or a command, kept in the order they came.
using InputEvent = std::variant<PointerEvent, CommandEvent>;

inline uint64_t FrameOf(const InputEvent& input) {
  return std::visit([](const auto& event) { return event.frame; }, input);
}

}  // namespace platform::session
