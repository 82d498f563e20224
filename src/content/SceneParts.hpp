#pragma once

#include <string>

#include "content/MainScene.hpp"
#include "engine/math/Vector.hpp"
#include "engine/object/GameObject.hpp"
#include "engine/object/Scene.hpp"

namespace content {

// The main scene is laid out in parts that fill in the same handles; later parts refer to what
// earlier ones made.
void BuildManagers(engine::Scene& scene, MainScene& out);
void BuildTrack(engine::Scene& scene, MainScene& out, TrackSize size);
void BuildPlayer(engine::Scene& scene, MainScene& out);
void BuildScreens(engine::Scene& scene, MainScene& out);
// The settings panel and the title's control that opens it.
void BuildOptions(engine::Scene& scene, MainScene& out);
void LinkScene(engine::Scene& scene, MainScene& out);

// A child object at a local position.
engine::GameObject& Child(engine::Scene& scene, engine::GameObject& parent, std::string name,
                          engine::Vector3 localPosition = {});

}  // namespace content
