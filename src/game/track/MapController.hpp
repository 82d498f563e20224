#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/object/ChildWatch.hpp"
#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"
#include "engine/object/Transform.hpp"

namespace game {

class CreateMap;

// Switches each square's edge marks from where its neighbours stand. The lanes are kept arranged
// by x from frame to frame: each lane hears which of its squares moved or switched, so a frame in
// which nothing moved looks at no square, a height move or a gap switches only the marks around
// that square, and only a square that changed column (a recycle, a new run) sorts its lane again.
class MapController : public engine::Cloneable<MapController> {
 public:
  static constexpr std::string_view kClassName = "MapController";
  engine::Ref<CreateMap> createMap;
  std::vector<engine::Transform*> mapBotSort;

  // A mark the arrangement leaves as it was, or the state it gives it.
  enum class Mark : int8_t { Untouched, Off, On };

  void VisitRefs(engine::RefVisitor& refs) override;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Placed {
    float x;
    int child;
  };
  // A square as the lane was last arranged with it.
  struct Square {
    const engine::Transform* transform = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    bool active = false;
    bool noted = false;  // told of a change since the last look
  };
  struct Marks {
    Mark next;
    Mark previous;
  };
  struct Lane : engine::ChildWatch {
    void ChildChanged(const engine::Transform& child) override;
    void ChildrenChanged() override { lookAtAll = true; }

    engine::Ref<engine::Transform> watched;  // the parent this lane asked to tell it
    bool lookAtAll = true;                   // until the children are known, and after one came or went
    std::vector<int> noted;                  // children told of since the last look, once each
    std::vector<std::pair<const engine::Transform*, int>> childOf;  // each child's index, by transform
    std::vector<Placed> order;                                      // by x, then by place among the children
    std::vector<engine::Transform*> sorted;                         // each square once per square sharing its x
    std::vector<int> sortedChildren;                                // the child at each place of `sorted`
    std::vector<int> placeOf;     // each child's place in `sorted`, while no x is shared
    std::vector<Square> squares;  // by child
    std::vector<int> changed;     // places whose height or gap changed this frame
  };

  // Brings `lane` up to date with its squares; true when it was sorted again.
  bool Arrange(engine::Transform& parent, Lane& lane, bool isBot);
  // Whether a square left its column, came or went since the last arrangement; notes the places
  // whose height or gap changed in `lane.changed` otherwise.
  static bool Relook(const engine::Transform& parent, Lane& lane);
  // Relook over every square, when the lane's children are not known.
  static bool RelookAll(const engine::Transform& parent, Lane& lane);
  // Looks at one square again: true when it left its column.
  static bool LookAt(const engine::Transform& transform, int child, Lane& lane, bool moved);
  static void WallSort(const engine::Transform& parent, Lane& lane);
  // Every mark of the lane worked out into `marks_` (by child), then those that differ switched.
  void SetMarkWall(const engine::Transform& parent, const Lane& lane, bool isBot);
  // The marks around the places in `lane.changed`, from the neighbours of each.
  static void SetMarksAround(const Lane& lane, bool isBot);

  std::array<Lane, 2> lanes_;
  // Kept from frame to frame, so that arranging the lanes allocates nothing once they have grown.
  std::vector<Marks> marks_;
};

}  // namespace game
