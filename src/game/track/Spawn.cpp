/*
 * Polls the keyboard each frame and asks the pool for one named object per key, at a fixed
 * position and without rotation.
 */
#include "game/track/Spawn.hpp"

#include "engine/math/Quaternion.hpp"
#include "engine/object/RefVisitor.hpp"
#include "engine/object/Scene.hpp"
#include "game/core/ObjectPool.hpp"

namespace game {

void Spawn::Update() {
  const engine::Keyboard& keyboard = scene().keyboard();
  if (keyboard.GetKeyDown(engine::Key::H)) {
    objectPool->SpawnPool("Cube", {0.0f, 0.0f, 0.0f}, engine::Quaternion::Identity());
  }
  // Tested apart from H, so both keys in one frame spawn both.
  if (keyboard.GetKeyDown(engine::Key::J)) {
    objectPool->SpawnPool("squere", {3.0f, 0.0f, 0.0f}, engine::Quaternion::Identity());
  }
}

void Spawn::VisitRefs(engine::RefVisitor& refs) { refs("objectPool", objectPool); }

}  // namespace game
