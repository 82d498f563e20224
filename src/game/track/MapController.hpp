#pragma once

#include <vector>

#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"
#include "engine/object/Transform.hpp"

namespace game {

class CreateMap;

// Switches each square's edge marks every frame from where its neighbours stand.
class MapController : public engine::Cloneable<MapController> {
 public:
  engine::Ref<CreateMap> createMap;
  std::vector<engine::Transform*> mapBotSort;

  void VisitRefs(engine::RefVisitor& refs) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void WallArrange();
  std::vector<engine::Transform*> WallSort(engine::Transform& parent) const;
  void SetMarkWall(const std::vector<engine::Transform*>& targets, bool isBot) const;
};

}  // namespace game
