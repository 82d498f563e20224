#pragma once

#include "engine/math/Vector.hpp"

namespace engine {

class Scene;
class Selectable;

// Which on-screen control a touch lands on. Points are screen pixels from the top-left corner;
// a control is a Button or Toggle whose object has an enabled RectLayout, and only controls on
// active objects count.
class UiHitTest {
 public:
  // The topmost interactable control under the point (later controls lie on top), or null.
  static Selectable* TopmostControl(Scene& scene, Vector2 point);
  // Whether any control covers the point, interactable or not: such a touch is not meant for the game.
  static bool AnyControlCovers(Scene& scene, Vector2 point);
};

}  // namespace engine
