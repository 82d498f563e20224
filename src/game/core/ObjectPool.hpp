#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>
#include "engine/util/RingQueue.hpp"

#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector.hpp"
#include "game/core/ElementPool.hpp"
#include "game/core/Singleton.hpp"

namespace game {

// Hands out pre-made inactive copies by pool key, oldest first, and never takes one back:
// a caller retires an object by deactivating it.
class ObjectPool : public Singleton<ObjectPool> {
 public:
  static constexpr std::string_view kClassName = "ObjectPool";
  std::vector<ElementPool> pools;
  std::map<std::string, engine::RingQueue<engine::GameObject*>, std::less<>> poolDictionary;

  // The object handed out, or none for an unknown key.
  engine::GameObject* SpawnPool(std::string_view tagPool, engine::Vector3 position, engine::Quaternion rotation);
  // Only deactivates; the object stays in its queue.
  void DeactiveObject(engine::GameObject& object);

  void VisitRefs(engine::RefVisitor& refs) override;

 protected:
  // Builds the pools instead of registering; the lookup finds this instance on first use.
  void Awake() override { CreateOnStart(); }

 private:
  void CreateOnStart();
};

}  // namespace game
