#pragma once

#include "engine/math/Vector.hpp"
#include "engine/object/Ref.hpp"
#include "engine/util/FlatMap.hpp"

namespace engine {

class Scene;
class Selectable;

// Where the platform's pointer events go: to the on-screen controls (a control is pressed when
// a pointer goes down and comes up on it) and to the gesture recogniser. Positions are screen
// pixels from the top-left corner; events carry the scene's game time.
class PointerInput {
 public:
  explicit PointerInput(Scene& scene) : scene_(scene) {}

  void Down(int pointer, Vector2 position);
  void Move(int pointer, Vector2 position);
  void Up(int pointer, Vector2 position);

 private:
  Scene& scene_;
  FlatMap<int, Ref<Selectable>> pressed_;  // the control each pointer went down on
};

}  // namespace engine
