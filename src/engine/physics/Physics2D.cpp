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

// A ray that crosses a box from `enter` along it on: met at its origin when it starts inside, not
// met when it would reach the box beyond `limit`, else met where `entry()` says it comes in.
template <typename Entry>
bool Arrive(float enter, float limit, Vector2 origin, float& distance, Vector2& point, Entry entry) {
  if (enter <= 0.0f) {
    distance = 0.0f;
    point = origin;
    return true;
  }
  if (enter > limit) return false;
  distance = enter;
  point = entry();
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
  // The coordinate of the face it came in through is the face's own, not a rounded product.
  return Arrive(enter, limit, origin, distance, point, [&] {
    return enterAxis == 0 ? Vector2{enterPlane, origin.y + direction.y * enter}
                          : Vector2{origin.x + direction.x * enter, enterPlane};
  });
}

// A box's place by x is found to a little under a rounding error of the positions involved, and
// every box so found is then tested exactly.
float Slack(float x) { return 1e-3f + 1e-5f * std::abs(x); }

}  // namespace

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask) const {
  // Straight up or down, as all the game's rays are: the unit direction is the sign of y, as
  // scaling by the larger component gives. Any other ray takes the general way.
  if (!(direction.x == 0.0f && std::abs(direction.y) > 0.0f && std::abs(direction.y) < kNoLimit)) {
    return CastAslant(origin, direction, distance, layerMask);
  }
  RaycastHit2D best;
  if (!(distance >= 0.0f) || !std::isfinite(origin.x) || !std::isfinite(origin.y)) return best;
  if (!moved_.empty()) PlaceMoved();
  // A vertical ray meets only the boxes whose x span holds its x, and each from its near face.
  const Vector2 unit{direction.x, direction.y > 0.0f ? 1.0f : -1.0f};
  const float x = origin.x;
  const float low = x - Slack(x);
  const bool up = unit.y > 0.0f;
  float limit = distance;
  // Multiplying by the unit y of exactly 1 or -1 is the division of the general test, to the bit.
  for (size_t i = FirstFrom(low - widest_); i < byLeft_.size() && byLeft_[i].box.min.x <= x; ++i) {
    const Placed& placed = byLeft_[i];
    if (!(x <= placed.box.max.x)) continue;
    const float below = placed.box.min.y - origin.y;
    const float above = placed.box.max.y - origin.y;
    const float enter = (up ? below : above) * unit.y;
    const float exit = (up ? above : below) * unit.y;
    if (enter > exit || exit < 0.0f || enter > limit) continue;
    // A ray that starts inside a box meets it where it starts.
    const bool inside = enter <= 0.0f;
    const float hitDistance = inside ? 0.0f : enter;
    if (!Takes(placed, hitDistance, best, layerMask)) continue;
    const float nearPlane = up ? placed.box.min.y : placed.box.max.y;
    best = {placed.collider, inside ? origin : Vector2{x + unit.x * enter, nearPlane}, hitDistance};
    limit = hitDistance;
  }
  return best;
}

RaycastHit2D Physics2D::CastAslant(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask) const {
  RaycastHit2D best;
  // Scaling by the larger component first keeps huge and tiny directions from overflowing to
  // nothing, and leaves an axis direction exactly a unit one.
  const float largest = std::max(std::abs(direction.x), std::abs(direction.y));
  if (!(largest > 0.0f) || !std::isfinite(largest) || !(distance >= 0.0f) || !std::isfinite(origin.x) ||
      !std::isfinite(origin.y)) {
    return best;
  }
  Vector2 unit = direction / largest;
  // A sideways part too small to scale is none: the ray is a vertical one.
  if (unit.x == 0.0f) return Raycast(origin, unit, distance, layerMask);
  // An axis direction is a unit one already: dividing by its length of exactly 1 changes nothing.
  if (unit.y != 0.0f) unit = unit / unit.Magnitude();
  PlaceMoved();

  // Only boxes reaching into the ray's span of x can be hit.
  const float end = origin.x + unit.x * distance;
  float low = std::min(origin.x, end);
  float high = std::max(origin.x, end);
  low -= Slack(low);
  high += Slack(high);

  float limit = distance;
  for (size_t i = FirstFrom(low - widest_); i < byLeft_.size() && byLeft_[i].box.min.x <= high; ++i) {
    const Placed& placed = byLeft_[i];
    if (placed.box.max.x < low) continue;
    float hitDistance = 0.0f;
    Vector2 hitPoint;
    if (!RayMeetsBox(placed.box, origin, unit, limit, hitDistance, hitPoint) ||
        !Takes(placed, hitDistance, best, layerMask)) {
      continue;
    }
    best = {placed.collider, hitPoint, hitDistance};
    limit = hitDistance;
  }
  return best;
}

// The box first, from the kept numbers; whether its collider takes part only for a box that
// would be the nearest hit so far. Of equally near boxes the oldest collider's is the hit.
bool Physics2D::Takes(const Placed& placed, float hitDistance, const RaycastHit2D& best, uint32_t layerMask) const {
  const Collider2D* collider = placed.collider;
  if (best.collider &&
      (hitDistance > best.distance || (hitDistance == best.distance && collider->serial_ > best.collider->serial_))) {
    return false;
  }
  if (!collider->enabled() || (collider->isTrigger && !queriesHitTriggers)) return false;
  const GameObject& object = *placed.object;
  return (layerMask & LayerBit(object.layer)) != 0 && object.activeInHierarchy();
}

void Physics2D::DispatchTriggers() {
  DropGaps();
  PlaceMoved();

  // Every contact that can report has a collider carried by a body on one side; each such
  // collider looks only at the boxes that reach its own.
  nowTouching_.clear();
  if (carriedLayout_ != layout_) FindCarried();
  for (size_t b = 0; b < bodies_.size(); ++b) {
    const Rigidbody2D* body = bodies_[b];
    if (!body->simulated || !body->gameObject().activeInHierarchy()) continue;
    for (size_t i = b == 0 ? 0 : carriedEnd_[b - 1]; i < carriedEnd_[b]; ++i) {
      // An object below an inactive one is inactive too, and carries nothing into contacts.
      if (carried_[i]->gameObject().activeInHierarchy()) TouchesOf(*carried_[i], body);
    }
  }
  // Ordered by (older serial, newer serial), which keeps the list sorted for the next dispatch's
  // look-ups and gives the delivery order. Two bodies' colliders find each other twice.
  const auto key = [](const Contact& c) { return std::tie(c.first, c.second); };
  std::sort(nowTouching_.begin(), nowTouching_.end(),
            [&](const Contact& a, const Contact& b) { return key(a) < key(b); });
  nowTouching_.erase(std::unique(nowTouching_.begin(), nowTouching_.end(),
                                 [&](const Contact& a, const Contact& b) { return key(a) == key(b); }),
                     nowTouching_.end());
  entering_.clear();
  for (const Contact& contact : nowTouching_) {
    if (!WasTouching(contact)) entering_.push_back({contact.firstCollider, contact.secondCollider});
  }
  touching_.swap(nowTouching_);

  for (const Entering& pair : entering_) {
    Deliver(pair.first, pair.second);
    Deliver(pair.second, pair.first);
  }
  entering_.clear();
}

void Physics2D::FindCarried() {
  carried_.clear();
  carriedEnd_.clear();
  for (const Rigidbody2D* body : bodies_) {
    CollectCarried(body->gameObject(), *body);
    carriedEnd_.push_back(carried_.size());
  }
  carriedLayout_ = layout_;
}

void Physics2D::CollectCarried(const GameObject& object, const Rigidbody2D& body) {
  for (Collider2D* collider : object.colliders_) {
    if (BodyOf(*collider) == &body) carried_.push_back(collider);
  }
  const Transform& t = object.transform();
  for (int i = 0; i < t.childCount(); ++i) CollectCarried(t.GetChild(i).gameObject(), body);
}

// Contacts between a collider carried by `body` and the colliders whose boxes overlap its own.
void Physics2D::TouchesOf(Collider2D& collider, const Rigidbody2D* body) {
  if (!collider.enabled() || collider.place_ == Collider2D::kNotPlaced) return;
  const Bounds2D box = byLeft_[collider.place_].box;
  const float from = box.min.x - widest_;
  for (size_t i = FirstFrom(from - Slack(from)); i < byLeft_.size() && byLeft_[i].box.min.x < box.max.x; ++i) {
    // The kept box first: most boxes in reach pass beside this one, and are told so without
    // reading their collider.
    if (!byLeft_[i].box.Overlaps(box)) continue;
    Collider2D& other = *byLeft_[i].collider;
    if (&other == &collider || !other.enabled() || !byLeft_[i].object->activeInHierarchy()) continue;
    const Rigidbody2D* otherBody = BodyOf(other);
    if (otherBody && !otherBody->simulated) continue;
    // One side must be a trigger; colliders of one body never meet each other.
    if (!(collider.isTrigger || other.isTrigger) || body == otherBody) continue;
    const bool older = collider.serial_ < other.serial_;
    Collider2D& first = older ? collider : other;
    Collider2D& second = older ? other : collider;
    nowTouching_.push_back(
        {first.serial_, second.serial_, first.contactGeneration_, second.contactGeneration_, &first, &second});
  }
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

const Rigidbody2D* Physics2D::BodyOf(Collider2D& collider) {
  if (collider.bodyLayout_ != layout_) {
    collider.body_ = FindBodyOf(collider);
    collider.bodyLayout_ = layout_;
  }
  return collider.body_;
}

// A body carries the colliders of its own object and of its children; the nearest one counts.
const Rigidbody2D* Physics2D::FindBodyOf(const Collider2D& collider) const {
  for (const Transform* t = &collider.transform(); t; t = t->parent()) {
    for (const Rigidbody2D* body : bodies_) {
      if (body && &body->gameObject() == &t->gameObject()) return body;
    }
  }
  return nullptr;
}

void Physics2D::Register(Collider2D& collider) {
  ++layout_;
  collider.serial_ = nextSerial_++;
  collider.registered_ = true;
  Moved(collider);
}

void Physics2D::Unregister(Collider2D& collider) {
  if (!collider.registered_) return;
  ++layout_;
  collider.registered_ = false;
  if (collider.moved_) {
    collider.moved_ = false;
    std::erase(moved_, &collider);
  }
  if (collider.place_ == Collider2D::kNotPlaced) return;
  byLeft_.erase(byLeft_.begin() + static_cast<std::ptrdiff_t>(collider.place_));
  for (size_t i = collider.place_; i < byLeft_.size(); ++i) byLeft_[i].collider->place_ = i;
  collider.place_ = Collider2D::kNotPlaced;
}

void Physics2D::Moved(const GameObject& object) {
  for (Collider2D* collider : object.colliders_) Moved(*collider);
}

void Physics2D::Moved(Collider2D& collider) {
  if (collider.moved_) return;
  collider.moved_ = true;
  moved_.push_back(&collider);
}

void Physics2D::PlaceMoved() const {
  if (moved_.empty()) return;
  poses_.Forget();
  for (Collider2D* collider : moved_) {
    collider->moved_ = false;
    // Reading the pose settles it, so the next change above the collider reports it again.
    (void)collider->transform().position();
    Place(*collider, collider->BoundsIn(poses_));
  }
  moved_.clear();
}

// Into its place by left edge: a box that moved a little moves a few places, and one that jumped
// (a square taken from behind the figure to ahead of it) is found its place by halving and moves
// the boxes between in one go. Among equal left edges it keeps the place nearest its old one.
void Physics2D::Place(Collider2D& collider, const Bounds2D& box) const {
  widest_ = std::max(widest_, box.max.x - box.min.x);
  size_t at = collider.place_;
  if (at == Collider2D::kNotPlaced) {
    at = byLeft_.size();
    byLeft_.push_back({box, &collider, &collider.gameObject()});
  }
  byLeft_[at].box = box;
  const Placed moving = byLeft_[at];
  const auto leftOf = [](const Placed& placed, float x) { return placed.box.min.x < x; };
  const auto rightOf = [](float x, const Placed& placed) { return x < placed.box.min.x; };
  const auto first = byLeft_.begin();
  size_t to = at;
  if (at > 0 && box.min.x < byLeft_[at - 1].box.min.x) {
    to = static_cast<size_t>(std::upper_bound(first, first + static_cast<std::ptrdiff_t>(at), box.min.x, rightOf) -
                             first);
    std::move_backward(first + static_cast<std::ptrdiff_t>(to), first + static_cast<std::ptrdiff_t>(at),
                       first + static_cast<std::ptrdiff_t>(at) + 1);
  } else if (at + 1 < byLeft_.size() && byLeft_[at + 1].box.min.x < box.min.x) {
    to = static_cast<size_t>(
             std::lower_bound(first + static_cast<std::ptrdiff_t>(at) + 1, byLeft_.end(), box.min.x, leftOf) - first) -
         1;
    std::move(first + static_cast<std::ptrdiff_t>(at) + 1, first + static_cast<std::ptrdiff_t>(to) + 1,
              first + static_cast<std::ptrdiff_t>(at));
  }
  byLeft_[to] = moving;
  for (size_t i = std::min(at, to); i <= std::max(at, to); ++i) byLeft_[i].collider->place_ = i;
}

// A binary search whose steps choose without branching, so it costs the same wherever x falls.
size_t Physics2D::FirstFrom(float x) const {
  const Placed* first = byLeft_.data();
  size_t count = byLeft_.size();
  while (count > 0) {
    const size_t half = count / 2;
    const bool right = first[half].box.min.x < x;
    first = right ? first + half + 1 : first;
    count = right ? count - half - 1 : half;
  }
  return static_cast<size_t>(first - byLeft_.data());
}

void Physics2D::Register(Rigidbody2D& body) {
  ++layout_;
  bodies_.push_back(&body);
}

void Physics2D::Unregister(Rigidbody2D& body) {
  ++layout_;
  std::replace(bodies_.begin(), bodies_.end(), &body, static_cast<Rigidbody2D*>(nullptr));
  hasGaps_ = true;
}

void Physics2D::DropGaps() {
  if (!hasGaps_) return;
  hasGaps_ = false;
  std::erase(bodies_, nullptr);
}

}  // namespace engine
