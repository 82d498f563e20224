#include "game/track/MapController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.hpp"
#include "engine/object/RefVisitor.hpp"
#include "game/track/CreateMap.hpp"
#include "game/track/SquarePart.hpp"

namespace game {
namespace {

// Neighbours closer than this in height stand level; real steps are a whole level (0.61) or more.
constexpr float kLevelTolerance = 0.1f;

void SetMark(const engine::Transform& square, SquarePart mark, bool active) { PartOf(square, mark).SetActive(active); }

}  // namespace

void MapController::Start() { createMap = gameObject().GetComponent<CreateMap>(); }

void MapController::Update() { WallArrange(); }

void MapController::WallArrange() {
  mapBotSort = WallSort(*createMap->maps[0]);
  const std::vector<engine::Transform*> top = WallSort(*createMap->maps[1]);
  SetMarkWall(mapBotSort, true);
  SetMarkWall(top, false);
}

std::vector<engine::Transform*> MapController::WallSort(engine::Transform& parent) const {
  std::vector<float> xs;
  xs.reserve(static_cast<size_t>(parent.childCount()));
  for (int i = 0; i < parent.childCount(); ++i) xs.push_back(parent.GetChild(i).position().x);
  std::sort(xs.begin(), xs.end());
  // Squares sharing an x each come once per shared value, as many times as they share it.
  std::vector<engine::Transform*> sorted;
  for (const float x : xs) {
    for (int i = 0; i < parent.childCount(); ++i) {
      if (parent.GetChild(i).position().x == x) sorted.push_back(&parent.GetChild(i));
    }
  }
  return sorted;
}

void MapController::SetMarkWall(const std::vector<engine::Transform*>& targets, bool isBot) const {
  for (size_t i = 0; i + 1 < targets.size(); ++i) {
    const engine::Transform& a = *targets[i];
    const engine::Transform& b = *targets[i + 1];
    // The top lane counts its levels downwards, so there a higher square has the smaller y.
    const float rise = isBot ? b.position().y - a.position().y : a.position().y - b.position().y;
    if (rise > kLevelTolerance) {
      SetMark(a, SquarePart::MarkNext, true);
      SetMark(b, SquarePart::MarkPrevious, false);
    }
    if (rise < -kLevelTolerance) {
      SetMark(a, SquarePart::MarkNext, false);
      SetMark(b, SquarePart::MarkPrevious, true);
    }
    if (std::abs(rise) < kLevelTolerance) SetMark(a, SquarePart::MarkNext, true);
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
