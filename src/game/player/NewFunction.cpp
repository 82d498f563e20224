#include "game/player/NewFunction.hpp"

#include <cmath>

#include "engine/object/Ref.hpp"
#include "game/player/MoveSteps.hpp"

namespace game {
namespace {

using move_steps::kPullBackShare;
using move_steps::StepTowards;

}  // namespace

engine::Routine NewFunction::MoveToPoint(engine::Transform& original, engine::Vector2 target, float speed,
                                         bool isDead) {
  if (isDead) co_return;
  const engine::Ref<engine::Transform> moved(&original);
  const engine::Ref<NewFunction> host(this);
  const engine::Transform* key = &original;
  const uint64_t move = ++movesStarted;
  newestMove[key] = {move, target};
  // Give the object back however the routine ends, also when its host stops it.
  struct Release {
    const engine::Ref<NewFunction>& host;
    const engine::Transform* key;
    uint64_t move;
    ~Release() {
      if (NewFunction* live = host.Get()) {
        const auto it = live->newestMove.find(key);
        if (it != live->newestMove.end() && it->second.number == move) live->newestMove.erase(it);
      }
    }
  } release{host, key, move};

  int stepsTaken = 0;
  engine::Vector2 lastSet;
  bool heightOnly = false;
  while (moved) {
    // Two moves of one object would pull it towards their own targets for ever; the newer
    // command wins and the older move ends where the object stands.
    const auto newest = newestMove.find(key);
    if (newest == newestMove.end() || newest->second.number != move) co_return;
    const engine::Vector2 p = moved->position().XY();
    if (p.y == target.y) co_return;
    const float m = speed * scene().deltaTime();
    // The first step may have been taken mid-frame, so the push is judged between two steps of
    // whole frames.
    if (!heightOnly && stepsTaken >= 2 && engine::Vector2::Distance(p, lastSet) >= kPullBackShare * m) {
      heightOnly = true;
    }
    const engine::Vector2 next =
        heightOnly ? engine::Vector2{p.x, StepTowards(p.y, target.y, m)} : StepTowards(p, target, m);
    moved->SetPosition({next.x, next.y, 0.0f});
    lastSet = moved->position().XY();
    ++stepsTaken;
    co_await engine::NextFrame{};
  }
}

engine::Vector2 NewFunction::Destination(const engine::Transform& object) const {
  const auto live = newestMove.find(&object);
  return live != newestMove.end() ? live->second.target : object.position().XY();
}

void NewFunction::EndMove(const engine::Transform& object) { newestMove.erase(&object); }

}  // namespace game
