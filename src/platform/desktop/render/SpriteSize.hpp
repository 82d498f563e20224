#pragma once

#include "engine/math/Vector.hpp"
#include "engine/object/GameObject.hpp"
#include "engine/object/Transform.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace desktop::render {

// A sprite's size in world units: its own size (a unit square when it names none) times its
// object's scale in the world.
inline engine::Vector2 WorldSize(const engine::GameObject& object, const engine::SpriteRenderer& sprite) {
  const engine::Vector2 size = sprite.sprite.size.value_or(engine::Vector2{1.0f, 1.0f});
  const engine::Vector3 scale = object.transform().lossyScale();
  return {size.x * scale.x, size.y * scale.y};
}

}  // namespace desktop::render
