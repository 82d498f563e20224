#include "game/track/MapController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.hpp"
#include "engine/object/RefVisitor.hpp"
#include "game/track/CreateMap.hpp"
#include "game/track/SquarePart.hpp"
#include "game/track/TrackGeometry.hpp"

namespace game {
namespace {

void SetMark(const engine::Transform& square, SquarePart mark, bool active) { PartOf(square, mark).SetActive(active); }

}  // namespace

void MapController::Start() { createMap = gameObject().GetComponent<CreateMap>(); }

void MapController::Update() { WallArrange(); }

void MapController::WallArrange() {
  WallSort(*createMap->maps[0], orders_[0], mapBotSort);
  WallSort(*createMap->maps[1], orders_[1], mapTopSort_);
  SetMarkWall(mapBotSort, true);
  SetMarkWall(mapTopSort_, false);
}

void MapController::WallSort(const engine::Transform& parent, std::vector<Placed>& order,
                             std::vector<engine::Transform*>& sorted) {
  const int count = parent.childCount();
  if (order.size() != static_cast<size_t>(count)) {
    order.clear();
    for (int i = 0; i < count; ++i) order.push_back({0.0f, i});
  }
  for (Placed& placed : order) placed.x = parent.GetChild(placed.child).position().x;
  // By x, then by place among the children: an insertion sort, as last frame's order is nearly right.
  const auto before = [](const Placed& a, const Placed& b) { return a.x < b.x || (!(b.x < a.x) && a.child < b.child); };
  for (size_t i = 1; i < order.size(); ++i) {
    const Placed placed = order[i];
    size_t j = i;
    for (; j > 0 && before(placed, order[j - 1]); --j) order[j] = order[j - 1];
    order[j] = placed;
  }
  // Squares sharing an x each come once per shared value, as many times as they share it.
  sorted.clear();
  for (size_t run = 0; run < order.size();) {
    size_t end = run + 1;
    while (end < order.size() && order[end].x == order[run].x) ++end;
    for (size_t repeat = run; repeat < end; ++repeat) {
      for (size_t i = run; i < end; ++i) sorted.push_back(&parent.GetChild(order[i].child));
    }
    run = end;
  }
}

void MapController::SetMarkWall(const std::vector<engine::Transform*>& targets, bool isBot) const {
  for (size_t i = 0; i + 1 < targets.size(); ++i) {
    const engine::Transform& a = *targets[i];
    const engine::Transform& b = *targets[i + 1];
    // The top lane counts its levels downwards, so there a higher square has the smaller y.
    const float rise = isBot ? b.position().y - a.position().y : a.position().y - b.position().y;
    if (rise > track_geometry::kLevelTolerance) {
      SetMark(a, SquarePart::MarkNext, true);
      SetMark(b, SquarePart::MarkPrevious, false);
    }
    if (rise < -track_geometry::kLevelTolerance) {
      SetMark(a, SquarePart::MarkNext, false);
      SetMark(b, SquarePart::MarkPrevious, true);
    }
    if (std::abs(rise) < track_geometry::kLevelTolerance) SetMark(a, SquarePart::MarkNext, true);
    // No edge shows against a gap.
    if (i >= 1 && !a.gameObject().activeSelf()) {
      SetMark(*targets[i - 1], SquarePart::MarkNext, false);
      SetMark(b, SquarePart::MarkPrevious, false);
    }
  }
}

void MapController::VisitRefs(engine::RefVisitor& refs) {
  // Taken on the first frame.
  refs("createMap", createMap, engine::Wiring::Optional);
}

}  // namespace game
