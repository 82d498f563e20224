#pragma once

namespace engine {

class Scene;

// The scene's animators, advanced once a frame (step 7).
class Animators {
 public:
  explicit Animators(Scene& scene) : scene_(scene) {}
  void Advance(float /*deltaTime*/) {}

 private:
  Scene& scene_;
};

}  // namespace engine
