#pragma once

#include <string_view>

#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"

namespace game {

class ObjectPool;
// Development aid: keys H and J take test objects out of the pool.
class Spawn : public engine::Cloneable<Spawn> {
 public:
  static constexpr std::string_view kClassName = "Spawn";
  // The managers it works with, wired by the scene data.
  engine::Ref<ObjectPool> objectPool;

  void VisitRefs(engine::RefVisitor& refs) override;

 protected:
  void Update() override;
};

}  // namespace game
