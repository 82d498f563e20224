/*
 * Numbers the events that key the listener map of EventDispatcher.
 */
#pragma once

#include <cstdint>

namespace game {

enum class EventID : int32_t {
  None = 0,
  GetTriggerStay2D = 1,
  GetTriggerExit2D = 2,
};

}  // namespace game
