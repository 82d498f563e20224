#pragma once

#include "engine/object/Component.hpp"

namespace game {

// Development aid: keys H and J take test objects out of the pool.
class Spawn : public engine::Cloneable<Spawn> {
 protected:
  void Update() override;
};

}  // namespace game
