#pragma once

#include <variant>
#include <vector>

#include "platform/session/Replay.hpp"

namespace testing_support {

// The pointer events of a replay's input, in order.
inline std::vector<platform::session::PointerEvent> PointerEventsOf(const platform::session::Replay& replay) {
  std::vector<platform::session::PointerEvent> events;
  for (const auto& input : replay.input) {
    if (const auto* event = std::get_if<platform::session::PointerEvent>(&input)) events.push_back(*event);
  }
  return events;
}

// The commands of a replay's input, in order.
inline std::vector<platform::session::CommandEvent> CommandsOf(const platform::session::Replay& replay) {
  std::vector<platform::session::CommandEvent> commands;
  for (const auto& input : replay.input) {
    if (const auto* command = std::get_if<platform::session::CommandEvent>(&input)) commands.push_back(*command);
  }
  return commands;
}

}  // namespace testing_support
