#pragma once

#include <cstdint>
#include <map>

#include "engine/math/Vector.hpp"
#include "engine/object/Transform.hpp"
#include "engine/time/Routine.hpp"
#include "game/core/Singleton.hpp"

namespace game {

// Hosts the point mover: routines that move an object towards a point at a fixed speed.
class NewFunction : public Singleton<NewFunction> {
 public:
  // The caller starts the routine on the instance. It holds the object weakly: a destroyed
  // object ends it.
  engine::Routine MoveToPoint(engine::Transform& original, engine::Vector2 target, float speed, bool isDead);

 private:
  // The newest move of each object being moved, by the number it was started with.
  std::map<const engine::Transform*, uint64_t> newestMove;
  uint64_t movesStarted = 0;
};

}  // namespace game
