#pragma once

#include "engine/object/Scene.hpp"

namespace content {

// A small stand-in scene for the headless runner until the main scene exists: the game state,
// a pool of squares under a lane and the audio manager.
void BuildDemoScene(engine::Scene& scene);

}  // namespace content
