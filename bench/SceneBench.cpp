// Costs of the scene's own machinery: handing out pooled objects and running a frame. Both count
// heap allocations.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string_view>

#include "AllocationCounter.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/object/Scene.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "game/core/ObjectPool.hpp"

namespace {

constexpr int kPoolSize = 4;

void BM_SpawnPool(benchmark::State& state) {
  engine::Scene scene;
  engine::GameObject& cube = scene.CreateObject("Cube");
  cube.AddComponent<engine::BoxCollider2D>();
  scene.CreateObject("Shine", &cube.transform());
  cube.SetActive(false);  // the template itself stays out of play
  auto& pool = scene.CreateObject("ObjectPool").AddComponent<game::ObjectPool>();
  pool.pools.push_back({"Cube", kPoolSize, &cube, nullptr});
  scene.Awaken();
  // Once round the pool first, so every copy has had its first activation.
  for (int i = 0; i < kPoolSize; ++i) pool.SpawnPool("Cube", {}, engine::Quaternion::Identity())->SetActive(false);

  uint64_t allocations = 0;
  for (auto _ : state) {
    const uint64_t before = bench::HeapAllocations();
    engine::GameObject* spawned = pool.SpawnPool("Cube", {1.0f, 2.0f, 0.0f}, engine::Quaternion::Identity());
    spawned->SetActive(false);
    allocations += bench::HeapAllocations() - before;
    benchmark::DoNotOptimize(spawned);
  }
  state.counters["allocs_per_call"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SpawnPool);

// A little per-frame work: drift along and wrap round, as background scenery does.
class Drifter : public engine::Cloneable<Drifter> {
 public:
  static constexpr std::string_view kClassName = "Drifter";
  engine::Vector3 velocity{1.5f, 0.25f, 0.0f};

 protected:
  void Update() override {
    engine::Transform& t = transform();
    engine::Vector3 p = t.localPosition + velocity * scene().deltaTime();
    if (p.x > 10.0f) p.x -= 20.0f;
    t.SetLocalPosition(p);
  }
};

void BM_Frame_100Components(benchmark::State& state) {
  engine::Scene scene;
  for (int i = 0; i < 100; ++i) {
    engine::GameObject& object = scene.CreateObject("Drifter");
    object.transform().SetLocalPosition({static_cast<float>(i % 20) - 10.0f, static_cast<float>(i / 20), 0.0f});
    object.AddComponent<Drifter>();
  }
  scene.Step(1.0f / 60.0f);  // the first frame runs the first-frame steps

  uint64_t allocations = 0;
  for (auto _ : state) {
    const uint64_t before = bench::HeapAllocations();
    scene.Step(1.0f / 60.0f);
    allocations += bench::HeapAllocations() - before;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Frame_100Components);

}  // namespace
