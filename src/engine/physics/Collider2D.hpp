#pragma once

#include <cstdint>

#include "engine/math/Vector.hpp"
#include "engine/object/Component.hpp"
#include "engine/physics/Bounds2D.hpp"
#include "engine/physics/WorldPoses.hpp"

namespace engine {

// A shape the scene's physics can hit with ray casts and report trigger contacts for. It takes
// part while it is alive, enabled and on an active object.
class Collider2D : public Component {
 public:
  // A trigger reports contacts; it is still hit by ray casts unless Physics2D says otherwise.
  bool isTrigger = false;
  // Where the shape sits in the object's own axes, relative to the object's position.
  Vector2 offset;

  // The shape's box in world space, from the transforms as they stand right now.
  Bounds2D bounds() const {
    WorldPoses poses;
    return BoundsIn(poses);
  }
  // The same, reading world poses through `poses`, which the colliders of one query share.
  virtual Bounds2D BoundsIn(WorldPoses& poses) const = 0;

 protected:
  void OnAttach() final;
  void OnDetach() final;
  // A collider that was switched off starts every contact afresh when it comes back.
  void OnDisable() final { ++contactGeneration_; }

 private:
  friend class Physics2D;

  uint64_t serial_ = 0;  // creation order, handed out by Physics2D when attached
  uint32_t contactGeneration_ = 0;
};

}  // namespace engine
