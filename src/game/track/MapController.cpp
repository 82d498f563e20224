#include "game/track/MapController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.hpp"
#include "engine/object/RefVisitor.hpp"
#include "game/track/CreateMap.hpp"
#include "game/track/SquarePart.hpp"
#include "game/track/TrackGeometry.hpp"

namespace game {
void MapController::Start() { createMap = gameObject().GetComponent<CreateMap>(); }

void MapController::Update() { WallArrange(); }

void MapController::WallArrange() {
  WallSort(*createMap->maps[0], orders_[0], mapBotSort, sortedChildren_);
  SetMarkWall(*createMap->maps[0], mapBotSort, true);
  WallSort(*createMap->maps[1], orders_[1], mapTopSort_, sortedChildren_);
  SetMarkWall(*createMap->maps[1], mapTopSort_, false);
}

void MapController::WallSort(const engine::Transform& parent, std::vector<Placed>& order,
                             std::vector<engine::Transform*>& sorted, std::vector<int>& children) {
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
  children.clear();
  for (size_t run = 0; run < order.size();) {
    size_t end = run + 1;
    while (end < order.size() && order[end].x == order[run].x) ++end;
    for (size_t repeat = run; repeat < end; ++repeat) {
      for (size_t i = run; i < end; ++i) {
        sorted.push_back(&parent.GetChild(order[i].child));
        children.push_back(order[i].child);
      }
    }
    run = end;
  }
}

void MapController::SetMarkWall(const engine::Transform& parent, const std::vector<engine::Transform*>& targets,
                                bool isBot) {
  marks_.assign(static_cast<size_t>(parent.childCount()), {Mark::Untouched, Mark::Untouched});
  // A square listed more than once keeps what its last place in the list gives it.
  auto next = [&](size_t i, bool on) {
    marks_[static_cast<size_t>(sortedChildren_[i])].next = on ? Mark::On : Mark::Off;
  };
  auto previous = [&](size_t i, bool on) {
    marks_[static_cast<size_t>(sortedChildren_[i])].previous = on ? Mark::On : Mark::Off;
  };
  for (size_t i = 0; i + 1 < targets.size(); ++i) {
    const engine::Transform& a = *targets[i];
    const engine::Transform& b = *targets[i + 1];
    // The top lane counts its levels downwards, so there a higher square has the smaller y.
    const float rise = isBot ? b.position().y - a.position().y : a.position().y - b.position().y;
    if (rise > track_geometry::kLevelTolerance) {
      next(i, true);
      previous(i + 1, false);
    }
    if (rise < -track_geometry::kLevelTolerance) {
      next(i, false);
      previous(i + 1, true);
    }
    if (std::abs(rise) < track_geometry::kLevelTolerance) next(i, true);
    // No edge shows against a gap.
    if (i >= 1 && !a.gameObject().activeSelf()) {
      next(i - 1, false);
      previous(i + 1, false);
    }
  }
  auto show = [](const engine::Transform& square, SquarePart part, Mark mark) {
    if (mark != Mark::Untouched) PartOf(square, part).SetActive(mark == Mark::On);
  };
  for (size_t child = 0; child < marks_.size(); ++child) {
    const engine::Transform& square = parent.GetChild(static_cast<int>(child));
    show(square, SquarePart::MarkNext, marks_[child].next);
    show(square, SquarePart::MarkPrevious, marks_[child].previous);
  }
}

void MapController::VisitRefs(engine::RefVisitor& refs) {
  // Taken on the first frame.
  refs("createMap", createMap, engine::Wiring::Optional);
}

}  // namespace game
