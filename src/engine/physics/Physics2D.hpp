#pragma once

namespace engine {

class Scene;

// 2D box colliders, ray casts against a layer mask and trigger-entry contacts.
class Physics2D {
 public:
  explicit Physics2D(Scene& scene) : scene_(scene) {}
  // Step 6 of the frame: delivers the trigger contacts that began since the last call.
  void DispatchTriggers() {}

 private:
  Scene& scene_;
};

}  // namespace engine
