/*
 * Fills the given scene in one pass, making each thing before the step that refers to it: the wall
 * layer before the square, the square and lane before the pool.
 */
#include "content/DemoScene.hpp"

#include "game/core/GameManager.hpp"
#include "game/core/ObjectPool.hpp"
#include "game/ui/AudioManager.hpp"

namespace content {

void BuildDemoScene(engine::Scene& scene) {
  scene.layers().Set("Wall", 8);

  auto& lane = scene.CreateObject("Map Bot");
  auto& square = scene.CreateObject("Square");
  square.tag = "WallBot";
  square.layer = scene.layers().NameToLayer("Wall");
  // The square serves as the pool's template, so it stays inactive itself.
  square.SetActive(false);

  auto& pool = scene.CreateObject("ObjectPool").AddComponent<game::ObjectPool>();
  pool.pools.push_back({"SquareBot", 15, &square, &lane.transform()});

  scene.CreateObject("GameManager").AddComponent<game::GameManager>();

  auto& audio = scene.CreateObject("AudioManager").AddComponent<game::AudioManager>();
  for (int i = 0; i < 10; ++i) {
    auto& source = scene.CreateObject("Sound " + std::to_string(i), &audio.transform()).AddComponent<engine::AudioSource>();
    // Names run from sound0 to sound9, matching each source's index in audioSources.
    source.clip.name = "sound" + std::to_string(i);
    audio.audioSources.emplace_back(&source);
  }
}

}  // namespace content
