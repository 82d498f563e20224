#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/math/Vector.hpp"
#include "engine/object/Component.hpp"
#include "engine/physics/Bounds2D.hpp"
#include "engine/physics/WorldPoses.hpp"

namespace engine {

class Rigidbody2D;

// A shape the scene's physics can hit with ray casts and report trigger contacts for. It takes
// part while it is alive, enabled and on an active object.
class Collider2D : public Component {
 public:
  // A trigger reports contacts; it is still hit by ray casts unless Physics2D says otherwise.
  bool isTrigger = false;

  Collider2D() = default;
  // A copy has the shape and flags, and is placed in physics afresh when attached.
  Collider2D(const Collider2D& other)
      : Component(other),
        isTrigger(other.isTrigger),
        offset_(other.offset_),
        contactGeneration_(other.contactGeneration_) {}

  // Where the shape sits in the object's own axes, relative to the object's position.
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 value) {
    offset_ = value;
    ShapeChanged();
  }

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
  // The shape's size or place changed: physics works out its world box again.
  void ShapeChanged();

 private:
  friend class Physics2D;

  Vector2 offset_;
  uint64_t serial_ = 0;  // creation order, handed out by Physics2D when attached
  uint32_t contactGeneration_ = 0;
  // Physics2D's world box of the shape, kept until the shape or a transform above it changes.
  static constexpr size_t kNotPlaced = static_cast<size_t>(-1);
  size_t place_ = kNotPlaced;  // where it stands in Physics2D's boxes by x
  bool registered_ = false;
  bool moved_ = false;  // waiting in Physics2D's list of boxes to work out again
  // The body that carries it, as of Physics2D's layout `bodyLayout_`.
  const Rigidbody2D* body_ = nullptr;
  uint64_t bodyLayout_ = 0;
};

}  // namespace engine
