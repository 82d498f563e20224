#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"
#include "engine/object/Transform.hpp"

namespace game {

class CreateMap;

// Switches each square's edge marks every frame from where its neighbours stand.
class MapController : public engine::Cloneable<MapController> {
 public:
  static constexpr std::string_view kClassName = "MapController";
  engine::Ref<CreateMap> createMap;
  std::vector<engine::Transform*> mapBotSort;

  void VisitRefs(engine::RefVisitor& refs) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  struct Placed {
    float x;
    int child;
  };

  void WallArrange();
  // The lane's squares by x into `sorted`; `order` carries the lane's order from one frame to the
  // next, so a lane that barely changed is sorted again in a single pass.
  static void WallSort(const engine::Transform& parent, std::vector<Placed>& order,
                       std::vector<engine::Transform*>& sorted);
  void SetMarkWall(const std::vector<engine::Transform*>& targets, bool isBot) const;

  // Kept from frame to frame, so that arranging the lanes allocates nothing once they have grown.
  std::array<std::vector<Placed>, 2> orders_;
  std::vector<engine::Transform*> mapTopSort_;
};

}  // namespace game
