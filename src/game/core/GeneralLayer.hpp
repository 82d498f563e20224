#pragma once

#include <cstdint>

#include "engine/object/Scene.hpp"

namespace game {

// Masks of single named layers; which number a name stands for is scene data.
struct GeneralLayer {
  static uint32_t Target() { return engine::Scene::Current()->layers().MaskOf("Target"); }
  static uint32_t Player() { return engine::Scene::Current()->layers().MaskOf("Player"); }
  static uint32_t CheckMagnet() { return engine::Scene::Current()->layers().MaskOf("CheckMagnet"); }
};

}  // namespace game
