#pragma once

#include <cstdint>

#include "engine/object/Scene.hpp"

namespace game {

// Masks of single named layers; which number a name stands for is the scene's data.
struct GeneralLayer {
  static uint32_t Target(engine::Scene& scene) { return scene.layers().MaskOf("Target"); }
  static uint32_t Player(engine::Scene& scene) { return scene.layers().MaskOf("Player"); }
  static uint32_t CheckMagnet(engine::Scene& scene) { return scene.layers().MaskOf("CheckMagnet"); }
};

}  // namespace game
