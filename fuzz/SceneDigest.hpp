#pragma once

#include <bit>
#include <cstdint>

#include "engine/object/GameObject.hpp"
#include "engine/object/Scene.hpp"

namespace fuzz {

// A 64-bit fingerprint of a scene as a frame leaves it: its clock, and the pose and children of
// its objects, to the last bit (of an inactive object only that it is so), at a small part of the
// cost of writing the frame out as text. The fuzzer takes one every frame, so its branches are left
// out of the coverage: they say nothing of the input.
class SceneDigest {
 public:
  [[clang::no_sanitize("coverage")]] void AddClock(const engine::Scene& scene) {
    Add(scene.frameCount());
    Add(std::bit_cast<uint64_t>(scene.time()));
    Add(scene.deltaTime());
  }
  // Every object of the scene, from its roots down.
  [[clang::no_sanitize("coverage")]] void AddObjects(const engine::Scene& scene) {
    for (const engine::GameObject* object : scene.RootObjects()) Add(object->transform());
  }
  // An object and what is under it.
  [[clang::no_sanitize("coverage")]] void Add(const engine::Transform& transform) {
    const bool active = transform.gameObject().activeSelf();
    Add(uint64_t{active} << 32 | static_cast<uint32_t>(transform.childCount()));
    if (!active) return;
    Add(transform.localPosition);
    Add(transform.localEulerAngles);
    Add(transform.localScale);
    for (int i = 0; i < transform.childCount(); ++i) Add(transform.GetChild(i));
  }
  [[clang::no_sanitize("coverage")]] void Add(uint64_t word) {
    // A multiply and shift of whole words: their order counts, and it is the same on every machine.
    hash_ = (hash_ ^ word) * 0x9e3779b97f4a7c15ULL;
    hash_ ^= hash_ >> 29;
  }
  void Add(float value) { Add(uint64_t{std::bit_cast<uint32_t>(value)}); }
  uint64_t value() const { return hash_; }

 private:
  [[clang::no_sanitize("coverage")]] void Add(const engine::Vector3& v) {
    Add(uint64_t{std::bit_cast<uint32_t>(v.x)} << 32 | std::bit_cast<uint32_t>(v.y));
    Add(v.z);
  }

  uint64_t hash_ = 0x243f6a8885a308d3ULL;
};

}  // namespace fuzz
