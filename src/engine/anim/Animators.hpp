#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Animator;

// The scene's animators, advanced once a frame (step 7) in the order they were created.
class Animators {
 public:
  Animators() = default;
  Animators(const Animators&) = delete;
  Animators& operator=(const Animators&) = delete;

  void Register(Animator& animator);
  void Unregister(Animator& animator);

  // Advances the animators enabled on active objects. Those added meanwhile wait for the next frame.
  void Advance(float deltaTime);
  // Numbers the advance under way, or 0 between advances.
  uint64_t CurrentPass() const { return advancing_ ? pass_ : 0; }

 private:
  std::vector<Animator*> animators_;  // a slot left empty during an advance is dropped after it
  uint64_t pass_ = 0;
  bool advancing_ = false;
  bool hasEmptySlots_ = false;
};

}  // namespace engine
