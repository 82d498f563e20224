/*
 * Clones each configured template into a queue of inactive copies, then serves spawn requests by
 * key from those queues. A request takes the front copy if it is inactive and otherwise clones a
 * new one; either way the object goes to the back, so the queue keeps track of it. Deactivating an
 * object is what makes it reusable.
 */
#include "game/core/ObjectPool.hpp"

#include <string>

#include "engine/log/Log.hpp"
#include "engine/object/RefVisitor.hpp"
#include "engine/object/Scene.hpp"
#include "game/core/IpooledObject.hpp"

namespace game {

void ObjectPool::CreateOnStart() {
  for (const ElementPool& pool : pools) {
    engine::RingQueue<engine::GameObject*> queue;
    for (int32_t i = 0; i < pool.countObject; ++i) {
      engine::GameObject& copy = scene().Instantiate(*pool.objectPool, pool.parentObject.Get());
      copy.SetActive(false);
      queue.push_back(&copy);
    }
    poolDictionary.emplace(pool.tagPool, std::move(queue));  // a second queue under the same key is refused
  }
}

engine::GameObject* ObjectPool::SpawnPool(std::string_view tagPool, engine::Vector3 position,
                                          engine::Quaternion rotation) {
  const auto found = poolDictionary.find(tagPool);
  if (found == poolDictionary.end()) {
    scene().log().Warning("Dont have key pool");
    return nullptr;
  }
  // Only the front is tested: with A active in A, B, a new C joins and the queue becomes A, B, C,
  // with A tested again next time.
  auto& queue = found->second;
  engine::GameObject* front = queue.front();
  engine::GameObject* object = nullptr;
  if (front->activeSelf()) {
    // Still in use: grow by one copy rather than take it away.
    object = &scene().Instantiate(*front, front->transform().parent());
  } else {
    queue.pop_front();
    object = front;
  }
  object->SetActive(true);
  object->transform().SetPosition(position);
  object->transform().SetRotation(rotation);
  // Runs after activation and placement, so the hook sees the final position; only the first
  // matching component is told.
  for (const auto& component : object->components()) {
    if (auto* pooled = dynamic_cast<IpooledObject*>(component.get())) {
      pooled->OnObjectSpawn();
      break;
    }
  }
  queue.push_back(object);
  return object;
}

void ObjectPool::DeactiveObject(engine::GameObject& object) { object.SetActive(false); }

// A pool without a parent keeps its copies at the top of the scene.
void ObjectPool::VisitRefs(engine::RefVisitor& refs) {
  for (size_t i = 0; i < pools.size(); ++i) {
    const std::string entry = "pools[" + std::to_string(i) + "].";
    refs(entry + "objectPool", pools[i].objectPool);
    refs(entry + "parentObject", pools[i].parentObject, engine::Wiring::Optional);
  }
}

}  // namespace game
