#pragma once

#include "engine/object/Scene.hpp"
#include "platform/session/SessionOptions.hpp"

namespace platform::session {

// Readies a scene for a session before the main scene is laid out in it: the seed, the screen,
// the rewarded ads of the chosen mode and the gesture recogniser. Every platform that records or
// plays back a session starts from here, so a replay meets the same scene as its recording.
void SetUpSessionScene(engine::Scene& scene, const SessionOptions& options);

}  // namespace platform::session
