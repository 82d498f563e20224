#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"
#include "engine/object/Transform.hpp"

namespace game {

class CreateMap;

// Switches each square's edge marks every frame from where its neighbours stand. The marks a
// lane should show are worked out first and only those that differ are switched, so a frame in
// which nothing moved switches nothing.
class MapController : public engine::Cloneable<MapController> {
 public:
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
  // A mark the arrangement leaves as it was, or the state it gives it.
  enum class Mark : int8_t { Untouched, Off, On };
  struct Marks {
    Mark next;
    Mark previous;
  };

  void WallArrange();
  // The lane's squares by x into `sorted`; `order` carries the lane's order from one frame to the
  // next, so a lane that barely changed is sorted again in a single pass.
  static void WallSort(const engine::Transform& parent, std::vector<Placed>& order,
                       std::vector<engine::Transform*>& sorted, std::vector<int>& children);
  // Works out the lane's marks into `marks_` (by child), then switches those that differ.
  void SetMarkWall(const engine::Transform& parent, const std::vector<engine::Transform*>& targets, bool isBot);

  // Kept from frame to frame, so that arranging the lanes allocates nothing once they have grown.
  std::array<std::vector<Placed>, 2> orders_;
  std::vector<engine::Transform*> mapTopSort_;
  // The sorted squares' child places, beside `mapBotSort` and `mapTopSort_`.
  std::vector<int> sortedChildren_;
  std::vector<Marks> marks_;
};

}  // namespace game
