#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/Vector.hpp"
#include "engine/object/Ref.hpp"
#include "engine/physics/Bounds2D.hpp"
#include "engine/physics/RaycastHit2D.hpp"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Scene;

// The scene's 2D physics: ray casts against a layer mask and trigger-entry contacts between box
// colliders. Boxes are read from the transforms on every query, so moving an object needs no call.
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

 private:
  friend class Collider2D;
  friend class Rigidbody2D;

  struct ColliderSlot {
    uint64_t serial;
    Collider2D* collider;  // null from the moment it is destroyed
  };
  struct Candidate {
    Collider2D* collider;
    Bounds2D box;
    const Rigidbody2D* body;
    uint64_t serial;
    uint32_t generation;
    bool isTrigger;
  };
  struct Contact {
    uint64_t first;  // the older collider's serial
    uint64_t second;
    uint32_t firstGeneration;
    uint32_t secondGeneration;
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
  const Rigidbody2D* BodyOf(const Collider2D& collider) const;
  bool WasTouching(const Contact& contact) const;
  static void Deliver(const Ref<Collider2D>& receiver, const Ref<Collider2D>& other);

  std::vector<ColliderSlot> colliders_;  // in creation order, so sorted by serial
  std::vector<Rigidbody2D*> bodies_;
  uint64_t nextSerial_ = 1;
  bool hasGaps_ = false;

  // Kept between dispatches so that, once grown, a frame allocates nothing.
  std::vector<Candidate> candidates_;
  std::vector<Contact> touching_;  // as of the last dispatch, sorted by (first, second)
  std::vector<Contact> nowTouching_;
  std::vector<Entering> entering_;
};

}  // namespace engine
