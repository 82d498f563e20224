#pragma once

#include <string>

#include "engine/object/GameObject.hpp"
#include "engine/object/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"

namespace content {

// The screens' building blocks, laid out on the 1080 x 1920 reference screen.
struct Rect {
  float x, y, width, height;  // pixels on the reference screen
};

// A child that starts shown or hidden.
engine::GameObject& Panel(engine::Scene& scene, engine::GameObject& parent, std::string name, bool active);
// A child with its place on the screen.
engine::GameObject& Placed(engine::Scene& scene, engine::GameObject& parent, std::string name, Rect rect);
engine::Text& Label(engine::Scene& scene, engine::GameObject& parent, std::string name, Rect rect, std::string text);
engine::Image& Picture(engine::Scene& scene, engine::GameObject& parent, std::string name, Rect rect,
                       std::string sprite);
// A control with its caption on the same object; a finger's size at the least.
engine::Button& ButtonAt(engine::Scene& scene, engine::GameObject& parent, std::string name, Rect rect,
                         const std::string& caption);
// A switch a finger presses, a finger's size at the least.
engine::Toggle& ToggleAt(engine::Scene& scene, engine::GameObject& parent, std::string name, Rect rect);
// Where a placed object goes instead on screens wider than 9:16.
void OnWideScreens(engine::Component& placed, Rect rect);

}  // namespace content
