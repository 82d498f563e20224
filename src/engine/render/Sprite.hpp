#pragma once

#include <optional>
#include <string>

#include "engine/math/Vector.hpp"

namespace engine {

// A picture by name, as the platform finds it among its assets. Without a size the platform
// uses the picture's own.
struct Sprite {
  std::string name{};
  std::optional<Vector2> size{};  // in world units

  bool empty() const { return name.empty(); }
  // The same picture is the same sprite, whatever size it is drawn at.
  friend bool operator==(const Sprite& a, const Sprite& b) { return a.name == b.name; }
};

}  // namespace engine
