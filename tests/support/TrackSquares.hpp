#pragma once

#include <array>

#include "engine/object/GameObject.hpp"
#include "engine/object/Scene.hpp"
#include "game/core/ObjectPool.hpp"

namespace testing_support {

// Before the main scene is awakened: lets its track's square pools make no squares, so the lanes
// hold only those a test lays, and hands back their templates (bottom lane, top lane).
inline std::array<engine::GameObject*, 2> TakeSquarePools(engine::Scene& scene) {
  std::array<engine::GameObject*, 2> templates{};
  for (game::ElementPool& pool : scene.FindFirstComponent<game::ObjectPool>()->pools) {
    const int lane = pool.tagPool == "SquareBot" ? 0 : pool.tagPool == "SquareTop" ? 1 : -1;
    if (lane < 0) continue;
    templates[static_cast<size_t>(lane)] = pool.objectPool.Get();
    pool.countObject = 0;
  }
  return templates;
}

}  // namespace testing_support
