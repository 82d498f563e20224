#pragma once

#include <cstdint>
#include <string_view>

#include "engine/math/Vector.hpp"
#include "engine/object/Transform.hpp"
#include "engine/time/Routine.hpp"
#include "engine/util/FlatMap.hpp"
#include "game/core/Singleton.hpp"

namespace game {

// Hosts the point mover: routines that move an object towards a point at a fixed speed.
class NewFunction : public Singleton<NewFunction> {
 public:
  static constexpr std::string_view kClassName = "NewFunction";
  // The caller starts the routine on the instance. It holds the object weakly: a destroyed
  // object ends it.
  engine::Routine MoveToPoint(engine::Transform& original, engine::Vector2 target, float speed, bool isDead);

  // Where the object is going: the target of its move under way, or where it stands.
  engine::Vector2 Destination(const engine::Transform& object) const;
  // Ends the object's move under way at its next step, leaving the object where it is then.
  void EndMove(const engine::Transform& object);

 private:
  struct LiveMove {
    uint64_t number;
    engine::Vector2 target;
  };
  // The newest move of each object being moved.
  engine::FlatMap<const engine::Transform*, LiveMove> newestMove;
  uint64_t movesStarted = 0;
};

}  // namespace game
