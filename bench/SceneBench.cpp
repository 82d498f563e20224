// Costs of the scene's own machinery: handing out pooled objects and running a frame. Both count
// heap allocations through the replaced global allocation functions below.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "engine/math/Quaternion.hpp"
#include "engine/object/Scene.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "game/core/ObjectPool.hpp"

namespace {

std::atomic<uint64_t> heapAllocations{0};

void* Allocate(std::size_t size) {
  heapAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  heapAllocations.fetch_add(1, std::memory_order_relaxed);
  const auto align = static_cast<std::size_t>(alignment);
  const std::size_t rounded = (size + align - 1) / align * align;  // aligned_alloc wants a multiple
  if (void* memory = std::aligned_alloc(align, rounded == 0 ? align : rounded)) return memory;
  throw std::bad_alloc();
}

uint64_t HeapAllocations() { return heapAllocations.load(std::memory_order_relaxed); }

}  // namespace

// The library's other forms (arrays, nothrow, sized deletes) forward to these.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }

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
    const uint64_t before = HeapAllocations();
    engine::GameObject* spawned = pool.SpawnPool("Cube", {1.0f, 2.0f, 0.0f}, engine::Quaternion::Identity());
    spawned->SetActive(false);
    allocations += HeapAllocations() - before;
    benchmark::DoNotOptimize(spawned);
  }
  state.counters["allocs_per_call"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SpawnPool);

// A little per-frame work: drift along and wrap round, as background scenery does.
class Drifter : public engine::Cloneable<Drifter> {
 public:
  engine::Vector3 velocity{1.5f, 0.25f, 0.0f};

 protected:
  void Update() override {
    engine::Transform& t = transform();
    t.localPosition = t.localPosition + velocity * scene().deltaTime();
    if (t.localPosition.x > 10.0f) t.localPosition.x -= 20.0f;
  }
};

void BM_Frame_100Components(benchmark::State& state) {
  engine::Scene scene;
  for (int i = 0; i < 100; ++i) {
    engine::GameObject& object = scene.CreateObject("Drifter");
    object.transform().localPosition = {static_cast<float>(i % 20) - 10.0f, static_cast<float>(i / 20), 0.0f};
    object.AddComponent<Drifter>();
  }
  scene.Step(1.0f / 60.0f);  // the first frame runs the first-frame steps

  uint64_t allocations = 0;
  for (auto _ : state) {
    const uint64_t before = HeapAllocations();
    scene.Step(1.0f / 60.0f);
    allocations += HeapAllocations() - before;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Frame_100Components);

}  // namespace
