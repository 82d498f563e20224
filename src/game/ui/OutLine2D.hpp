#pragma once

#include <string_view>

#include "engine/math/Vector.hpp"
#include "engine/object/Component.hpp"

namespace game {

// Keeps the inner shape (child 1) a fixed amount smaller than the outer one (child 0).
class OutLine2D : public engine::Cloneable<OutLine2D> {
 public:
  static constexpr std::string_view kClassName = "OutLine2D";
  float outLine = 0.1f;
  engine::Vector3 lastLocalScale;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
