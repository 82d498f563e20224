#pragma once

#include <cstdint>
#include <string>

#include "engine/object/GameObject.hpp"
#include "engine/object/Ref.hpp"
#include "engine/object/Transform.hpp"

namespace game {

// One kind of pooled object, as the scene data enters it.
struct ElementPool {
  std::string tagPool;
  int32_t countObject = 0;
  engine::Ref<engine::GameObject> objectPool;
  engine::Ref<engine::Transform> parentObject;
};

}  // namespace game
