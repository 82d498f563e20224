#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

#include "engine/object/GameObject.hpp"
#include "engine/object/Scene.hpp"

namespace fuzz {

// A 64-bit fingerprint of what a scene shows as a frame leaves it: its clock, and the pose and
// children of every active object, to the last bit (of an inactive one only that it is so). Two
// runs that part ways in anything they show part here, at a small part of the cost of writing each
// frame out as text. It is taken every frame, so the fuzzer leaves its branches out of its
// coverage: they say nothing of the input.
class SceneDigest {
 public:
  [[clang::no_sanitize("coverage")]] void Add(const engine::Scene& scene) {
    Add(scene.frameCount());
    Add(std::bit_cast<uint64_t>(scene.time()));
    Add(scene.deltaTime());
    for (const engine::GameObject* object : scene.RootObjects()) Add(object->transform());
  }
  [[clang::no_sanitize("coverage")]] void Add(uint64_t word) {
    // A multiply-rotate mix of whole words: the order of the words counts, and it is the same on
    // every machine.
    hash_ = (hash_ ^ word) * 0x9e3779b97f4a7c15ULL;
    hash_ ^= hash_ >> 29;
  }
  void Add(float value) { Add(uint64_t{std::bit_cast<uint32_t>(value)}); }
  void Add(std::string_view text) {
    uint64_t word = text.size();
    for (size_t i = 0; i < text.size(); ++i) {
      word = word << 8 | static_cast<uint8_t>(text[i]);
      if (i % 8 == 7) Add(word);
    }
    Add(word);
  }
  uint64_t value() const { return hash_; }

 private:
  [[clang::no_sanitize("coverage")]] void Add(const engine::Vector3& v) {
    Add(uint64_t{std::bit_cast<uint32_t>(v.x)} << 32 | std::bit_cast<uint32_t>(v.y));
    Add(v.z);
  }
  [[clang::no_sanitize("coverage")]] void Add(const engine::Transform& transform) {
    const bool active = transform.gameObject().activeSelf();
    Add(uint64_t{active} << 32 | static_cast<uint32_t>(transform.childCount()));
    if (!active) return;
    Add(transform.localPosition);
    Add(transform.localEulerAngles);
    Add(transform.localScale);
    for (int i = 0; i < transform.childCount(); ++i) Add(transform.GetChild(i));
  }

  uint64_t hash_ = 0x243f6a8885a308d3ULL;
};

}  // namespace fuzz
