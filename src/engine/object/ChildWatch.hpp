#pragma once

namespace engine {

class Transform;

// Hears of every change among the direct children of one transform: a child's world pose or its
// own active flag, or a child coming or going. Something worked out from many children can then
// look again at those that changed instead of at all of them every frame.
class ChildWatch {
 public:
  virtual ~ChildWatch() = default;
  // The child's world pose may have changed, or its own active flag did.
  virtual void ChildChanged(const Transform& child) = 0;
  // A child came or went: every index may have moved.
  virtual void ChildrenChanged() = 0;
};

}  // namespace engine
