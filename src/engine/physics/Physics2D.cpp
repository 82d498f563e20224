#include "engine/physics/Physics2D.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/object/GameObject.hpp"
#include "engine/object/Transform.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace engine {
namespace {

uint32_t LayerBit(int layer) { return 1u << (static_cast<unsigned>(layer) & 31u); }

// Slab method for one axis: narrows [enter, exit] to where the ray is between the axis' two
// planes, remembering the plane it came in through. False when the ray runs beside the box.
bool ClipAxis(float origin, float direction, float low, float high, float& enter, float& exit, int axis, int& enterAxis,
              float& enterPlane) {
  if (direction == 0.0f) return low <= origin && origin <= high;
  const float nearPlane = direction > 0.0f ? low : high;
  const float farPlane = direction > 0.0f ? high : low;
  const float tNear = (nearPlane - origin) / direction;
  const float tFar = (farPlane - origin) / direction;
  if (tNear > enter) {
    enter = tNear;
    enterAxis = axis;
    enterPlane = nearPlane;
  }
  exit = std::min(exit, tFar);
  return true;
}

// Where a ray with a unit direction first meets the box, if within `limit`.
bool RayMeetsBox(const Bounds2D& box, Vector2 origin, Vector2 direction, float limit, float& distance, Vector2& point) {
  float enter = -Physics2D::kNoLimit;
  float exit = Physics2D::kNoLimit;
  int enterAxis = -1;
  float enterPlane = 0.0f;
  if (!ClipAxis(origin.x, direction.x, box.min.x, box.max.x, enter, exit, 0, enterAxis, enterPlane) ||
      !ClipAxis(origin.y, direction.y, box.min.y, box.max.y, enter, exit, 1, enterAxis, enterPlane) || enter > exit ||
      exit < 0.0f) {
    return false;
  }
  if (enter <= 0.0f) {
    distance = 0.0f;
    point = origin;
    return true;
  }
  if (enter > limit) return false;
  distance = enter;
  // The coordinate of the face it came in through is the face's own, not a rounded product.
  point = enterAxis == 0 ? Vector2{enterPlane, origin.y + direction.y * enter}
                         : Vector2{origin.x + direction.x * enter, enterPlane};
  return true;
}

}  // namespace

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask) const {
  RaycastHit2D best;
  // Scaling by the larger component first keeps huge and tiny directions from overflowing to
  // nothing, and leaves an axis direction exactly a unit one.
  const float largest = std::max(std::abs(direction.x), std::abs(direction.y));
  if (!(largest > 0.0f) || !std::isfinite(largest) || !(distance >= 0.0f) || !std::isfinite(origin.x) ||
      !std::isfinite(origin.y)) {
    return best;
  }
  Vector2 unit = direction / largest;
  unit = unit / unit.Magnitude();

  float limit = distance;
  WorldPoses poses;
  for (const ColliderSlot& slot : colliders_) {
    Collider2D* collider = slot.collider;
    if (!collider || !collider->enabled() || (collider->isTrigger && !queriesHitTriggers)) continue;
    const GameObject& object = collider->gameObject();
    if ((layerMask & LayerBit(object.layer)) == 0 || !object.activeInHierarchy()) continue;
    float hitDistance = 0.0f;
    Vector2 hitPoint;
    if (!RayMeetsBox(collider->BoundsIn(poses), origin, unit, limit, hitDistance, hitPoint)) continue;
    // Colliders come in creation order, so an equally near later one never replaces the hit.
    if (best.collider && hitDistance >= best.distance) continue;
    best = {collider, hitPoint, hitDistance};
    limit = hitDistance;
  }
  return best;
}

void Physics2D::DispatchTriggers() {
  DropGaps();

  candidates_.clear();
  WorldPoses poses;
  for (const ColliderSlot& slot : colliders_) {
    Collider2D& collider = *slot.collider;
    if (!collider.enabled() || !collider.gameObject().activeInHierarchy()) continue;
    const Rigidbody2D* body = BodyOf(collider);
    if (body && !body->simulated) continue;
    candidates_.push_back(
        {&collider, collider.BoundsIn(poses), body, slot.serial, collider.contactGeneration_, collider.isTrigger});
  }

  // Pairs come out ordered by (older serial, newer serial), which keeps the list sorted for the
  // next dispatch's look-ups and gives the delivery order.
  nowTouching_.clear();
  entering_.clear();
  for (size_t i = 0; i < candidates_.size(); ++i) {
    const Candidate& a = candidates_[i];
    for (size_t j = i + 1; j < candidates_.size(); ++j) {
      const Candidate& b = candidates_[j];
      // Colliders of one body never meet each other.
      if (!(a.isTrigger || b.isTrigger) || !(a.body || b.body) || a.body == b.body) continue;
      if (!a.box.Overlaps(b.box)) continue;
      const Contact contact{a.serial, b.serial, a.generation, b.generation};
      nowTouching_.push_back(contact);
      if (!WasTouching(contact)) entering_.push_back({a.collider, b.collider});
    }
  }
  touching_.swap(nowTouching_);

  for (const Entering& pair : entering_) {
    Deliver(pair.first, pair.second);
    Deliver(pair.second, pair.first);
  }
  entering_.clear();
}

void Physics2D::Deliver(const Ref<Collider2D>& receiver, const Ref<Collider2D>& other) {
  const Collider2D* self = receiver.Get();
  if (!self) return;
  const GameObject& object = self->gameObject();
  // Components a hook adds meanwhile were not there when the contact began.
  const size_t count = object.components().size();
  for (size_t i = 0; i < count; ++i) {
    // Hooks may switch either side off or destroy it, so look again before every call: a side
    // that went away hears nothing more, and nobody is handed a destroyed collider.
    Collider2D* hit = other.Get();
    if (!receiver || !hit || !self->enabled() || !object.activeInHierarchy()) return;
    Component& component = *object.components()[i];
    if (component.IsAlive()) component.OnTriggerEnter2D(*hit);
  }
}

bool Physics2D::WasTouching(const Contact& contact) const {
  const auto key = [](const Contact& c) { return std::tie(c.first, c.second); };
  const auto found = std::lower_bound(touching_.begin(), touching_.end(), contact,
                                      [&](const Contact& x, const Contact& y) { return key(x) < key(y); });
  return found != touching_.end() && key(*found) == key(contact) && found->firstGeneration == contact.firstGeneration &&
         found->secondGeneration == contact.secondGeneration;
}

// A body carries the colliders of its own object and of its children; the nearest one counts.
const Rigidbody2D* Physics2D::BodyOf(const Collider2D& collider) const {
  for (const Transform* t = &collider.transform(); t; t = t->parent()) {
    for (const Rigidbody2D* body : bodies_) {
      if (body && &body->gameObject() == &t->gameObject()) return body;
    }
  }
  return nullptr;
}

void Physics2D::Register(Collider2D& collider) {
  collider.serial_ = nextSerial_++;
  colliders_.push_back({collider.serial_, &collider});
}

void Physics2D::Unregister(Collider2D& collider) {
  const auto found = std::lower_bound(colliders_.begin(), colliders_.end(), collider.serial_,
                                      [](const ColliderSlot& slot, uint64_t serial) { return slot.serial < serial; });
  if (found == colliders_.end() || found->collider != &collider) return;
  // Only marked: the next dispatch closes the gaps in one pass, keeping the creation order.
  found->collider = nullptr;
  hasGaps_ = true;
}

void Physics2D::Register(Rigidbody2D& body) { bodies_.push_back(&body); }

void Physics2D::Unregister(Rigidbody2D& body) {
  std::replace(bodies_.begin(), bodies_.end(), &body, static_cast<Rigidbody2D*>(nullptr));
  hasGaps_ = true;
}

void Physics2D::DropGaps() {
  if (!hasGaps_) return;
  hasGaps_ = false;
  std::erase_if(colliders_, [](const ColliderSlot& slot) { return slot.collider == nullptr; });
  std::erase(bodies_, nullptr);
}

}  // namespace engine
