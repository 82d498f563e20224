#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

class Selectable;

// The scene's on-screen controls, in the order they were attached, so that finding what a touch
// lands on looks at the controls rather than at every object of the scene.
class UiControls {
 public:
  void Add(Selectable& control) { controls_.push_back(&control); }
  void Remove(Selectable& control) { std::erase(controls_, &control); }
  const std::vector<Selectable*>& all() const { return controls_; }
  // Grows with every control attached, so later controls are drawn (and hit) on top.
  uint64_t NextStackingOrder() { return ++lastStackingOrder_; }

 private:
  std::vector<Selectable*> controls_;
  uint64_t lastStackingOrder_ = 0;
};

}  // namespace engine
