#include "content/DemoScene.hpp"

#include "game/core/GameManager.hpp"
#include "game/core/ObjectPool.hpp"

namespace content {

void BuildDemoScene(engine::Scene& scene) {
  scene.layers().Set("Wall", 8);

  auto& lane = scene.CreateObject("Map Bot");
  auto& square = scene.CreateObject("Square");
  square.tag = "WallBot";
  square.layer = scene.layers().NameToLayer("Wall");
  square.SetActive(false);

  auto& pool = scene.CreateObject("ObjectPool").AddComponent<game::ObjectPool>();
  pool.pools.push_back({"SquareBot", 15, &square, &lane.transform()});

  scene.CreateObject("GameManager").AddComponent<game::GameManager>();
}

}  // namespace content
