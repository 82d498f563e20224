#pragma once

#include <string_view>

#include "engine/object/Component.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {

// Draws a sprite at its object's transform, tinted; higher sorting orders are drawn on top.
class SpriteRenderer final : public Cloneable<SpriteRenderer> {
 public:
  static constexpr std::string_view kClassName = "SpriteRenderer";
  Sprite sprite;
  Color color = Color::white;
  bool flipX = false;
  bool flipY = false;
  int sortingOrder = 0;
};

}  // namespace engine
