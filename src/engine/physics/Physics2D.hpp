#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/Vector.hpp"
#include "engine/object/Ref.hpp"
#include "engine/physics/Bounds2D.hpp"
#include "engine/physics/RaycastHit2D.hpp"
#include "engine/physics/WorldPoses.hpp"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Scene;

// The scene's 2D physics: ray casts against a layer mask and trigger-entry contacts between box
// colliders. It keeps every collider's world box, ordered by the box's left edge, and works a box
// out again only once its shape or a transform above it has changed; a query looks only at the
// boxes its own x range can reach.
class Physics2D {
 public:
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
  static constexpr float kNoLimit = std::numeric_limits<float>::infinity();

  // Ray casts report trigger colliders too unless this is switched off.
  bool queriesHitTriggers = true;

  explicit Physics2D(Scene& /*scene*/) {}
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  // The nearest collider on one of the mask's layers along the ray, up to and including `distance`.
  // A ray that starts inside a box hits it where it starts; of equally near ones the oldest wins.
  RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kNoLimit,
                       uint32_t layerMask = kAllLayers) const;

  // Step 6 of the frame: delivers the trigger contacts that began since the last call.
  void DispatchTriggers();

  // The colliders on this object have moved with it.
  void Moved(const GameObject& object);
  void Moved(Collider2D& collider);
  // An object changed parent: which body carries which collider must be found again.
  void ParentChanged() { ++layout_; }

 private:
  friend class Collider2D;
  friend class Rigidbody2D;

  // A collider's world box, in the list ordered by the box's left edge.
  struct Placed {
    Bounds2D box;
    Collider2D* collider;
    const GameObject* object;  // the collider's, which never changes
  };
  struct Contact {
    uint64_t first;  // the older collider's serial
    uint64_t second;
    uint32_t firstGeneration;
    uint32_t secondGeneration;
    Collider2D* firstCollider;
    Collider2D* secondCollider;
  };
  struct Entering {
    Ref<Collider2D> first;
    Ref<Collider2D> second;
  };

  void Register(Collider2D& collider);
  void Unregister(Collider2D& collider);
  void Register(Rigidbody2D& body);
  void Unregister(Rigidbody2D& body);
  void DropGaps();
  // Works out the boxes of the colliders that moved, and puts them in their place by x.
  void PlaceMoved() const;
  void Place(Collider2D& collider, const Bounds2D& box) const;
  // The first placed box whose left edge is at or right of `x`.
  size_t FirstFrom(float x) const;
  // Raycast for a ray neither straight up nor down.
  RaycastHit2D CastAslant(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask) const;
  // Whether a box a ray meets at `hitDistance` is its nearest hit so far, its collider taking part.
  bool Takes(const Placed& placed, float hitDistance, const RaycastHit2D& best, uint32_t layerMask) const;
  // The colliders each body carries, found again after the layout changed.
  void FindCarried();
  // The colliders a body carries, found from its object down, stopping at objects with a body of their own.
  void CollectCarried(const GameObject& object, const Rigidbody2D& body);
  void TouchesOf(Collider2D& collider, const Rigidbody2D* body);
  const Rigidbody2D* BodyOf(Collider2D& collider);
  const Rigidbody2D* FindBodyOf(const Collider2D& collider) const;
  bool WasTouching(const Contact& contact) const;
  static void Deliver(const Ref<Collider2D>& receiver, const Ref<Collider2D>& other);

  std::vector<Rigidbody2D*> bodies_;  // null from the moment one is destroyed, until the next dispatch
  uint64_t nextSerial_ = 1;
  bool hasGaps_ = false;

  // The world boxes: worked out again only when moved. Queries bring them up to date first, so
  // they are kept mutable for the const ray cast.
  mutable std::vector<Placed> byLeft_;  // by box.min.x
  mutable std::vector<Collider2D*> moved_;
  mutable float widest_ = 0.0f;  // no box is wider, so a query need look back only this far
  // Room for the poses the boxes are placed by, kept so that a frame does not fill it afresh.
  mutable WorldPoses poses_;

  // Counts changes to which body carries which collider: colliders and bodies coming and going,
  // objects changing parent. What was found from it is kept until it moves on.
  uint64_t layout_ = 1;
  uint64_t carriedLayout_ = 0;
  // Every body's carried colliders in the order of bodies_, on active objects or not; body i's
  // end at carriedEnd_[i].
  std::vector<Collider2D*> carried_;
  std::vector<size_t> carriedEnd_;
  // Kept between dispatches so that, once grown, a frame allocates nothing.
  std::vector<Contact> touching_;  // as of the last dispatch, sorted by (first, second)
  std::vector<Contact> nowTouching_;
  std::vector<Entering> entering_;
};

}  // namespace engine
