#pragma once

#include <string_view>

#include "engine/object/Component.hpp"

namespace engine {

// Marks an object whose gesture handlers act only while it is selected, such as a figure the
// player picks before steering it.
class GestureSelectable : public Cloneable<GestureSelectable> {
 public:
  static constexpr std::string_view kClassName = "GestureSelectable";
  bool isSelected = false;
};

}  // namespace engine
