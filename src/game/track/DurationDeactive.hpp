#pragma once

#include <string_view>

#include "engine/object/Component.hpp"

namespace game {

// Switches its object off a fixed time after it was switched on.
class DurationDeactive : public engine::Cloneable<DurationDeactive> {
 public:
  static constexpr std::string_view kClassName = "DurationDeactive";
  float timeDeactive = 1.0f;
  float startTime = 0.0f;

  void DeactiveOb();

 protected:
  void Update() override { DeactiveOb(); }
};

}  // namespace game
