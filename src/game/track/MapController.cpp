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

using Mark = MapController::Mark;

// What the step from place `a` to the next place `b` writes on a's mark towards b and on b's
// towards a. The top lane counts its levels downwards, so there a higher square has the smaller y.
struct StepMarks {
  Mark next = Mark::Untouched;
  Mark previous = Mark::Untouched;
};
StepMarks MarksOfStep(float aY, float bY, bool isBot) {
  const float rise = isBot ? bY - aY : aY - bY;
  StepMarks marks;
  if (rise > track_geometry::kLevelTolerance) marks = {Mark::On, Mark::Off};
  if (rise < -track_geometry::kLevelTolerance) marks = {Mark::Off, Mark::On};
  if (std::abs(rise) < track_geometry::kLevelTolerance) marks.next = Mark::On;
  return marks;
}

void Show(const engine::Transform& square, SquarePart part, Mark mark) {
  if (mark != Mark::Untouched) PartOf(square, part).SetActive(mark == Mark::On);
}

}  // namespace

void MapController::Start() { createMap = gameObject().GetComponent<CreateMap>(); }

void MapController::Update() {
  if (Arrange(*createMap->maps[0], lanes_[0], true)) mapBotSort = lanes_[0].sorted;
  Arrange(*createMap->maps[1], lanes_[1], false);
}

// A lane's parent that outlives this component tells it nothing more.
void MapController::OnDestroy() {
  for (Lane& lane : lanes_) {
    engine::Transform* parent = lane.watched.Get();
    if (parent && parent->childWatch() == &lane) parent->SetChildWatch(nullptr);
  }
}

void MapController::Lane::ChildChanged(const engine::Transform& child) {
  if (lookAtAll) return;
  const auto found = std::lower_bound(childOf.begin(), childOf.end(), &child,
                                      [](const auto& entry, const engine::Transform* t) { return entry.first < t; });
  if (found == childOf.end() || found->first != &child) {
    lookAtAll = true;
    return;
  }
  Square& square = squares[static_cast<size_t>(found->second)];
  if (square.noted) return;
  square.noted = true;
  noted.push_back(found->second);
}

bool MapController::Arrange(engine::Transform& parent, Lane& lane, bool isBot) {
  // The lane's parent tells this lane from now on; another parent's children are all new to it.
  if (parent.childWatch() != &lane) {
    parent.SetChildWatch(&lane);
    lane.watched = &parent;
    lane.lookAtAll = true;
  }
  if (Relook(parent, lane)) {
    WallSort(parent, lane);
    SetMarkWall(parent, lane, isBot);
    return true;
  }
  if (lane.changed.empty()) return false;
  // With an x shared, a square has more than one place in the list and keeps its last's marks.
  if (lane.placeOf.empty()) {
    SetMarkWall(parent, lane, isBot);
  } else {
    SetMarksAround(lane, isBot);
  }
  return false;
}

bool MapController::Relook(const engine::Transform& parent, Lane& lane) {
  if (lane.lookAtAll) return RelookAll(parent, lane);
  lane.changed.clear();
  // In the order of the children, as a look at every square would note them.
  std::sort(lane.noted.begin(), lane.noted.end());
  bool moved = false;
  for (const int child : lane.noted) {
    Square& square = lane.squares[static_cast<size_t>(child)];
    square.noted = false;
    moved = LookAt(*square.transform, child, lane, moved);
  }
  lane.noted.clear();
  return moved;
}

bool MapController::RelookAll(const engine::Transform& parent, Lane& lane) {
  const auto count = static_cast<size_t>(parent.childCount());
  bool moved = lane.squares.size() != count;
  lane.squares.resize(count);
  lane.changed.clear();
  lane.noted.clear();
  lane.noted.reserve(count);  // each child is noted once at most: hearing of one allocates nothing
  lane.childOf.clear();
  for (size_t child = 0; child < count; ++child) {
    const engine::Transform& transform = parent.GetChild(static_cast<int>(child));
    lane.squares[child].noted = false;
    moved = LookAt(transform, static_cast<int>(child), lane, moved);
    lane.childOf.emplace_back(&transform, static_cast<int>(child));
  }
  std::sort(lane.childOf.begin(), lane.childOf.end());
  lane.lookAtAll = false;
  return moved;
}

bool MapController::LookAt(const engine::Transform& transform, int child, Lane& lane, bool moved) {
  const engine::Vector3 at = transform.position();
  const bool active = transform.gameObject().activeSelf();
  Square& square = lane.squares[static_cast<size_t>(child)];
  // An x compared as the sort compares it: -0 stands where 0 does.
  if (square.transform != &transform || !(square.x == at.x)) {
    moved = true;
  } else if (!moved && (square.y != at.y || square.active != active)) {
    // Where an x is shared the whole lane is marked again, so any place will do.
    lane.changed.push_back(lane.placeOf.empty() ? 0 : lane.placeOf[static_cast<size_t>(child)]);
  }
  square = {&transform, at.x, at.y, active, false};
  return moved;
}

void MapController::WallSort(const engine::Transform& parent, Lane& lane) {
  std::vector<Placed>& order = lane.order;
  const auto count = static_cast<size_t>(parent.childCount());
  if (order.size() != count) {
    order.clear();
    for (size_t i = 0; i < count; ++i) order.push_back({0.0f, static_cast<int>(i)});
  }
  for (Placed& placed : order) placed.x = lane.squares[static_cast<size_t>(placed.child)].x;
  // By x, then by place among the children: an insertion sort, as last frame's order is nearly right.
  const auto before = [](const Placed& a, const Placed& b) { return a.x < b.x || (!(b.x < a.x) && a.child < b.child); };
  for (size_t i = 1; i < order.size(); ++i) {
    const Placed placed = order[i];
    size_t j = i;
    for (; j > 0 && before(placed, order[j - 1]); --j) order[j] = order[j - 1];
    order[j] = placed;
  }
  // Squares sharing an x each come once per shared value, as many times as they share it.
  lane.sorted.clear();
  lane.sortedChildren.clear();
  for (size_t run = 0; run < order.size();) {
    size_t end = run + 1;
    while (end < order.size() && order[end].x == order[run].x) ++end;
    for (size_t repeat = run; repeat < end; ++repeat) {
      for (size_t i = run; i < end; ++i) {
        lane.sorted.push_back(&parent.GetChild(order[i].child));
        lane.sortedChildren.push_back(order[i].child);
      }
    }
    run = end;
  }
  lane.placeOf.clear();
  if (lane.sorted.size() != count) return;
  lane.placeOf.resize(count);
  for (size_t place = 0; place < count; ++place)
    lane.placeOf[static_cast<size_t>(lane.sortedChildren[place])] = static_cast<int>(place);
}

void MapController::SetMarkWall(const engine::Transform& parent, const Lane& lane, bool isBot) {
  marks_.assign(static_cast<size_t>(parent.childCount()), {Mark::Untouched, Mark::Untouched});
  // In list order, so a square listed more than once keeps what its last place gives it.
  const auto child = [&](size_t place) { return static_cast<size_t>(lane.sortedChildren[place]); };
  const auto put = [](Mark& mark, Mark write) {
    if (write != Mark::Untouched) mark = write;
  };
  for (size_t i = 0; i + 1 < lane.sorted.size(); ++i) {
    const Square& a = lane.squares[child(i)];
    const StepMarks step = MarksOfStep(a.y, lane.squares[child(i + 1)].y, isBot);
    put(marks_[child(i)].next, step.next);
    put(marks_[child(i + 1)].previous, step.previous);
    // No edge shows against a gap.
    if (i >= 1 && !a.active) {
      marks_[child(i - 1)].next = Mark::Off;
      marks_[child(i + 1)].previous = Mark::Off;
    }
  }
  for (size_t square = 0; square < marks_.size(); ++square) {
    const engine::Transform& transform = parent.GetChild(static_cast<int>(square));
    Show(transform, SquarePart::MarkNext, marks_[square].next);
    Show(transform, SquarePart::MarkPrevious, marks_[square].previous);
  }
}

// A mark depends on its own square and the neighbour it faces, and on a gap next to either: a
// square's towards the next on the step to it and a gap there, its towards the previous on the
// step from it and a gap behind that.
void MapController::SetMarksAround(const Lane& lane, bool isBot) {
  const size_t count = lane.sorted.size();
  const auto square = [&](size_t place) -> const Square& {
    return lane.squares[static_cast<size_t>(lane.sortedChildren[place])];
  };
  const auto next = [&](size_t place) {
    if (place + 1 >= count) return Mark::Untouched;
    if (place + 2 < count && !square(place + 1).active) return Mark::Off;
    return MarksOfStep(square(place).y, square(place + 1).y, isBot).next;
  };
  const auto previous = [&](size_t place) {
    if (place == 0) return Mark::Untouched;
    if (place >= 2 && !square(place - 1).active) return Mark::Off;
    return MarksOfStep(square(place - 1).y, square(place).y, isBot).previous;
  };
  for (const int changed : lane.changed) {
    const auto place = static_cast<size_t>(changed);
    for (size_t around = place == 0 ? 0 : place - 1; around <= place + 1 && around < count; ++around) {
      if (around <= place) Show(*lane.sorted[around], SquarePart::MarkNext, next(around));
      if (around >= place) Show(*lane.sorted[around], SquarePart::MarkPrevious, previous(around));
    }
  }
}

void MapController::VisitRefs(engine::RefVisitor& refs) {
  // Taken on the first frame.
  refs("createMap", createMap, engine::Wiring::Optional);
}

}  // namespace game
