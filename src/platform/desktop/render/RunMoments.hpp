#pragma once

#include <optional>

#include "content/MainScene.hpp"
#include "engine/math/Vector.hpp"
#include "engine/object/Scene.hpp"

namespace desktop::render {

// Moments of a run that play out over the frames after them, read from the scene as it stands:
// a frame is drawn the same whatever was drawn before it, so a film of a replay cut anywhere shows
// the same pictures. Ages count the scene's frames, 0 on the moment's own frame.
struct RunMoments {
  struct Jump {
    int age = 0;
    engine::Vector2 from{};  // where the figure's feet left the other lane, in world units
  };

  std::optional<int> scoreAge;  // since the score last rose, while the figure runs on
  std::optional<Jump> jump;     // while the figure lands from a jump between lanes

  static RunMoments Of(const engine::Scene& scene, const content::MainScene& main);
};

}  // namespace desktop::render
