/*
 * Polls two keys each frame, independently of each other, so both pressed in one frame give two
 * objects: one at the origin, one three units along x, neither rotated.
 */
#include "game/track/Spawn.hpp"

#include "engine/math/Quaternion.hpp"
#include "engine/object/Scene.hpp"
#include "game/core/ObjectPool.hpp"

namespace game {

void Spawn::Update() {
  const engine::Keyboard& keyboard = scene().keyboard();
  if (keyboard.GetKeyDown(engine::Key::H)) {
    ObjectPool::Instance().SpawnPool("Cube", {0.0f, 0.0f, 0.0f}, engine::Quaternion::Identity());
  }
  if (keyboard.GetKeyDown(engine::Key::J)) {
    ObjectPool::Instance().SpawnPool("squere", {3.0f, 0.0f, 0.0f}, engine::Quaternion::Identity());
  }
}

}  // namespace game
