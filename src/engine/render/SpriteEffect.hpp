#pragma once

#include <string>

#include "engine/object/Component.hpp"

namespace engine {

// A named shader effect on a sprite (a square's face has two). It shows while the component is
// enabled; a platform draws it by name.
class SpriteEffect : public Cloneable<SpriteEffect> {
 public:
  std::string effect;
};

}  // namespace engine
