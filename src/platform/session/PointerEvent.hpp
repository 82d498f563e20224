#pragma once

#include <cstdint>

#include "engine/math/Vector.hpp"

namespace platform::session {

// One pointer event of a run, dispatched inside the frame it belongs to.
struct PointerEvent {
  enum class Kind { Down, Move, Up };

  uint64_t frame = 0;  // 1 for the first frame of the run
  Kind kind = Kind::Down;
  int pointer = 0;
  engine::Vector2 position;  // screen pixels from the top-left corner

  friend bool operator==(const PointerEvent&, const PointerEvent&) = default;
};

}  // namespace platform::session
