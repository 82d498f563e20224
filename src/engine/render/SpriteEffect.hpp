#pragma once

#include <string>
#include <string_view>

#include "engine/object/Component.hpp"

namespace engine {

// A named shader effect on a sprite (a square's face has two). It shows while the component is
// enabled; a platform draws it by name.
class SpriteEffect final : public Cloneable<SpriteEffect> {
 public:
  static constexpr std::string_view kClassName = "SpriteEffect";
  std::string effect;
};

}  // namespace engine
