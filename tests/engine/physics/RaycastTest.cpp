/*
 * Casts rays into small scenes of boxes and checks which collider is met, how far off and at which
 * point. Each test builds its own scene, fills it through one helper and then asks the scene's
 * physics. Apart from the test of switched-off colliders, none steps a frame, so a ray has to see
 * boxes and transforms as they stand at the moment of the cast. Distances and points are mostly
 * compared exactly; only a slanted ray gets a tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/object/Scene.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"

namespace {

using engine::BoxCollider2D;
using engine::GameObject;
using engine::Physics2D;
using engine::RaycastHit2D;
using engine::Scene;
using engine::Transform;
using engine::Vector2;

constexpr int kWall = 8;
constexpr int kPickup = 9;
constexpr uint32_t kWallMask = 1u << kWall;
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr Vector2 kDown{0.0f, -1.0f};

// The centre becomes the local position, so under a parent it is moved, turned and scaled with
// that parent. The default size reaches one unit each way: a centre at y = -5 puts the top face at
// -4. Order of creation matters too, since the older of two equally near boxes is expected to win.
BoxCollider2D& Box(Scene& scene, const std::string& name, Vector2 centre, Vector2 size = {2.0f, 2.0f},
                   int layer = kWall, Transform* parent = nullptr) {
  GameObject& object = scene.CreateObject(name, parent);
  object.layer = layer;
  object.transform().SetLocalPosition({centre.x, centre.y, 0.0f});
  auto& box = object.AddComponent<BoxCollider2D>();
  box.SetSize(size);
  return box;
}

std::string NameOf(const RaycastHit2D& hit) { return hit ? hit.collider->gameObject().name : "nothing"; }

TEST(Physics2DRaycast, HitsTheNearestBoxOnTheMaskOnly) {
  Scene scene;
  BoxCollider2D& ground = Box(scene, "Ground", {0.0f, -5.0f});                           // top face at y = -4
  BoxCollider2D& diamond = Box(scene, "Diamond", {0.0f, -2.0f}, {2.0f, 2.0f}, kPickup);  // top at -1
  diamond.isTrigger = true;
  Box(scene, "Beside", {5.0f, -2.0f});
  const Physics2D& physics = scene.physics();

  const RaycastHit2D any = physics.Raycast({0.0f, 0.0f}, kDown, kInf, Physics2D::kAllLayers);
  EXPECT_EQ(any.collider, &diamond) << "triggers are hit unless the queries are told otherwise";
  EXPECT_EQ(any.distance, 1.0f);
  EXPECT_EQ(any.point, (Vector2{0.0f, -1.0f}));

  const RaycastHit2D walls = physics.Raycast({0.0f, 0.0f}, {0.0f, -10.0f}, kInf, kWallMask);
  EXPECT_EQ(walls.collider, &ground);
  EXPECT_EQ(walls.transform(), &ground.transform());
  EXPECT_EQ(walls.distance, 4.0f) << "the direction is normalised, so distances are in world units";
  EXPECT_EQ(walls.point, (Vector2{0.0f, -4.0f}));

  // Falls one unit for each unit to the right: at the ground's left side, x = -1, it is still at y
  // = -3.5, above the box, so it comes in through the top at (-0.5, -4) after 4 * sqrt(2), about
  // 5.66 units.
  const RaycastHit2D slanted = physics.Raycast({-4.5f, 0.0f}, {1.0f, -1.0f}, kInf, kWallMask);
  EXPECT_EQ(NameOf(slanted), "Ground");
  EXPECT_NEAR(slanted.distance, 4.0f * std::sqrt(2.0f), 1e-5f);
  EXPECT_EQ(slanted.point.y, -4.0f) << "the hit lies on the face it came in through";
  EXPECT_NEAR(slanted.point.x, -0.5f, 1e-5f);

  const RaycastHit2D none = physics.Raycast({0.0f, 0.0f}, kDown, kInf, 1u << 3);
  EXPECT_FALSE(none);
  EXPECT_EQ(none.transform(), nullptr);
}

TEST(Physics2DRaycast, AStraightRayHitsAlikeHoweverLongItsDirectionAndRightOnABoxsSide) {
  Scene scene;
  BoxCollider2D& ground = Box(scene, "Ground", {0.0f, -5.0f});   // x from -1 to 1, top face at y = -4
  BoxCollider2D& ceiling = Box(scene, "Ceiling", {0.0f, 5.0f});  // bottom face at y = 4
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    Vector2 origin;
    Vector2 direction;
    const BoxCollider2D* hit;
  };
  // Squaring 1e-30 as a float gives zero and squaring 1e30 gives infinity, so a length worked out
  // the plain way would spoil such directions; they must hit as a unit vector does. Infinite, NaN
  // and zero directions miss, and so does a NaN origin. The sides belong to the box: x = 1 and x =
  // -1 hit, while the next float above 1 misses.
  const Case cases[] = {
      {{0.5f, 0.0f}, kDown, &ground},
      {{0.5f, 0.0f}, {0.0f, -7.5f}, &ground},
      {{0.5f, 0.0f}, {-0.0f, -1e-30f}, &ground},
      {{0.5f, 0.0f}, {1e-45f, -1e30f}, &ground},  // too little sideways to scale: straight down
      {{0.5f, 0.0f}, {0.0f, 1e30f}, &ceiling},
      {{1.0f, 0.0f}, kDown, &ground},  // right on the side
      {{std::nextafter(1.0f, 2.0f), 0.0f}, kDown, nullptr},
      {{-1.0f, 0.0f}, {0.0f, 1.0f}, &ceiling},
      {{0.5f, 0.0f}, {0.0f, kInf}, nullptr},
      {{0.5f, 0.0f}, {0.0f, nan}, nullptr},
      {{0.5f, 0.0f}, {-0.0f, 0.0f}, nullptr},
      {{nan, 0.0f}, kDown, nullptr},
  };
  for (const Case& c : cases) {
    const RaycastHit2D hit = scene.physics().Raycast(c.origin, c.direction, kInf, kWallMask);
    EXPECT_EQ(hit.collider, c.hit) << c.origin.x << " along " << c.direction.x << "," << c.direction.y;
    if (!hit) continue;
    const float face = c.hit == &ground ? -4.0f : 4.0f;
    EXPECT_EQ(hit.distance, 4.0f);
    EXPECT_EQ(hit.point, (Vector2{c.origin.x, face})) << "the face's own height, not a rounded product";
  }
}

TEST(Physics2DRaycast, SkipsCollidersThatAreSwitchedOff) {
  struct Case {
    const char* what;
    std::function<void(Scene&, BoxCollider2D&)> switchOff;
  };
  const std::vector<Case> cases = {
      {"inactive object", [](Scene&, BoxCollider2D& near) { near.gameObject().SetActive(false); }},
      {"inactive parent",
       [](Scene&, BoxCollider2D& near) { near.transform().parent()->gameObject().SetActive(false); }},
      {"disabled collider", [](Scene&, BoxCollider2D& near) { near.SetEnabled(false); }},
      {"destroyed object", [](Scene& scene, BoxCollider2D& near) { scene.Destroy(near.gameObject()); }},
      {"trigger with trigger queries off",
       [](Scene& scene, BoxCollider2D& near) {
         near.isTrigger = true;
         scene.physics().queriesHitTriggers = false;
       }},
  };
  for (const Case& c : cases) {
    Scene scene;
    GameObject& holder = scene.CreateObject("Holder");
    BoxCollider2D& near = Box(scene, "Near", {0.0f, -2.0f}, {2.0f, 2.0f}, kWall, &holder.transform());
    Box(scene, "Far", {0.0f, -6.0f});
    scene.Awaken();
    scene.Step(1.0f / 60.0f);
    // Near has to be hit before the switch, or passing through it afterwards would prove nothing.
    // ASSERT ends the whole test if it is not.
    ASSERT_EQ(NameOf(scene.physics().Raycast({0.0f, 0.0f}, kDown, kInf, kWallMask)), "Near") << c.what;

    c.switchOff(scene, near);
    // No frame has run since the switch, so the ray must already pass Near, top at -1, and reach
    // Far, top at -5.
    EXPECT_EQ(NameOf(scene.physics().Raycast({0.0f, 0.0f}, kDown, kInf, kWallMask)), "Far") << c.what;
    scene.Step(1.0f / 60.0f);  // after the destroyed object's memory is gone, too
    EXPECT_EQ(NameOf(scene.physics().Raycast({0.0f, 0.0f}, kDown, kInf, kWallMask)), "Far") << c.what;
  }
}

TEST(Physics2DRaycast, RayFromInsideABoxHitsItWhereItStarts) {
  Scene scene;
  BoxCollider2D& around = Box(scene, "Around", {0.0f, 0.0f}, {4.0f, 4.0f});
  Box(scene, "Below", {0.0f, -3.0f}, {4.0f, 2.0f});  // overlaps the lower part of Around
  Box(scene, "Decor", {0.0f, 0.0f}, {1.0f, 1.0f}, kPickup);

  // Around spans -2 to 2 both ways, so the origins are a point inside, one on its right side and
  // its lower left corner. That corner also belongs to Below, whose top is at y = -2, and the
  // older Around must win. The first origin is a corner of Decor too, which the mask leaves out.
  for (const Vector2 origin : {Vector2{0.5f, 0.5f}, Vector2{2.0f, 0.0f}, Vector2{-2.0f, -2.0f}}) {
    for (const Vector2 direction : {kDown, Vector2{1.0f, 0.0f}, Vector2{-1.0f, 1.0f}}) {
      // A length of zero leaves room only for a hit at the origin itself, even where the direction
      // points out of the box, as from (2, 0) to the right.
      const RaycastHit2D hit = scene.physics().Raycast(origin, direction, 0.0f, kWallMask);
      EXPECT_EQ(hit.collider, &around) << origin.x << "," << origin.y;
      EXPECT_EQ(hit.distance, 0.0f);
      EXPECT_EQ(hit.point, origin);
    }
  }
}

TEST(Physics2DRaycast, DistanceLimitsTheRayAndABoxRightAtItCounts) {
  Scene scene;
  Box(scene, "Ground", {0.0f, -3.0f});  // top face at y = -2
  struct Case {
    Vector2 direction;
    float distance;
    bool hits;
  };
  // The limit is inclusive: the top face is exactly 2 away, so 2.0 hits and 1.99 does not. A
  // negative or NaN length misses instead of counting as unlimited.
  const Case cases[] = {
      {kDown, 1.99f, false},       {kDown, 2.0f, true},
      {kDown, kInf, true},         {{0.0f, 1.0f}, kInf, false},  // pointing away
      {{0.0f, 0.0f}, kInf, false},                               // no direction at all
      {kDown, -1.0f, false},       {kDown, std::numeric_limits<float>::quiet_NaN(), false},
  };
  for (const Case& c : cases) {
    const RaycastHit2D hit = scene.physics().Raycast({0.0f, 0.0f}, c.direction, c.distance, kWallMask);
    EXPECT_EQ(static_cast<bool>(hit), c.hits) << c.direction.x << "," << c.direction.y << " up to " << c.distance;
    if (hit) {
      EXPECT_EQ(hit.distance, 2.0f);
    }
  }
}

TEST(Physics2DRaycast, EquallyNearBoxesGoToTheOlderCollider) {
  for (const bool wideFirst : {true, false}) {
    Scene scene;
    const char* first = wideFirst ? "Wide" : "Narrow";
    const char* second = wideFirst ? "Narrow" : "Wide";
    Box(scene, first, {0.0f, -3.0f}, {wideFirst ? 4.0f : 1.0f, 2.0f});
    Box(scene, second, {0.0f, -3.0f}, {wideFirst ? 1.0f : 4.0f, 2.0f});
    // Both tops are at y = -2, a tie at distance 2; the next ray starts at the shared centre, a
    // tie at 0. Trying both orders rules out that size decides.
    EXPECT_EQ(NameOf(scene.physics().Raycast({0.0f, 0.0f}, kDown, kInf, kWallMask)), first);
    EXPECT_EQ(NameOf(scene.physics().Raycast({0.0f, -3.0f}, kDown, kInf, kWallMask)), first) << "from inside both";
  }
}

TEST(Physics2DRaycast, BoxUnderAHalfTurnParentIsMirroredInY) {
  Scene scene;
  GameObject& lane = scene.CreateObject("TopLane");
  lane.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
  lane.transform().SetLocalEulerAngles({180.0f, 0.0f, 0.0f});
  lane.transform().SetLocalScale({1.0f, 2.0f, 1.0f});
  BoxCollider2D& box = Box(scene, "Step", {2.0f, 3.0f}, {1.0f, 2.0f}, kWall, &lane.transform());
  box.SetOffset({0.0f, 0.5f});

  // Local y from -0.5 to 1.5 around the offset, doubled, flipped and moved: world y from -8 to -4.
  const engine::Bounds2D bounds = box.bounds();
  // In the lane the box reaches from y = 2.5 to 4.5: doubled that is 5 to 9, turned over -9 to -5,
  // and moved up by one -8 to -4. The turn swaps the edges, so the local top gives min.y, and min
  // must still be the smaller corner.
  EXPECT_EQ(bounds.min, (Vector2{1.5f, -8.0f}));
  EXPECT_EQ(bounds.max, (Vector2{2.5f, -4.0f}));

  const RaycastHit2D fromAbove = scene.physics().Raycast({2.0f, 0.0f}, kDown, kInf, kWallMask);
  EXPECT_EQ(fromAbove.collider, &box);
  EXPECT_EQ(fromAbove.distance, 4.0f);
  const RaycastHit2D fromBelow = scene.physics().Raycast({2.0f, -20.0f}, {0.0f, 1.0f}, kInf, kWallMask);
  EXPECT_EQ(fromBelow.collider, &box);
  EXPECT_EQ(fromBelow.point, (Vector2{2.0f, -8.0f}));
}

TEST(Physics2DRaycast, ColumnsUnderManyLanesAreEachWhereTheirLaneSaysInOneCast) {
  // More lanes than a ray cast keeps parent poses for, alternating bottom and hanging top ones,
  // each visited twice in one cast: first for a post beside the ray, then for its column.
  Scene scene;
  std::vector<GameObject*> lanes;
  for (int i = 0; i < 12; ++i) {
    GameObject& lane = scene.CreateObject("Lane" + std::to_string(i));
    lane.transform().SetLocalPosition({static_cast<float>(i) * 3.0f, 0.0f, 0.0f});
    if (i % 2 == 1) lane.transform().SetLocalEulerAngles({180.0f, 0.0f, 0.0f});
    // Covers x from 1.1 to 1.3 in its lane, clear of the ray at 0 and of the column's side at 1.
    // All posts are made before the first column, so in order of creation a lane comes up again
    // only after the eleven others.
    Box(scene, "Post", {1.2f, -2.0f}, {0.2f, 2.0f}, kWall, &lane.transform());
    lanes.push_back(&lane);
  }
  std::vector<BoxCollider2D*> columns;
  for (int i = 0; i < 12; ++i) {
    columns.push_back(&Box(scene, "Column" + std::to_string(i), {0.0f, -2.0f - static_cast<float>(i) * 0.25f},
                           {2.0f, 2.0f}, kWall, &lanes[static_cast<size_t>(i)]->transform()));
  }
  for (int i = 0; i < 12; ++i) {
    const float x = static_cast<float>(i) * 3.0f;
    const bool hanging = i % 2 == 1;
    // The half turn puts odd columns above their lane: column 3 has local y = -2.75, stands at
    // +2.75 and shows its near face at 1.75, which is 1 + 3 * 0.25. The distance differs per lane,
    // so a mixed-up pose shows.
    const RaycastHit2D hit = scene.physics().Raycast({x, 0.0f}, {0.0f, hanging ? 1.0f : -1.0f}, kInf, kWallMask);
    EXPECT_EQ(hit.collider, columns[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(hit.distance, 1.0f + static_cast<float>(i) * 0.25f) << i;
  }
}

// Physics keeps each box until the box or a transform above it changes: after every kind of
// change, rays from above and from the left meet the box exactly where it now stands.
TEST(Physics2DRaycast, RaysMeetABoxWhereverItsChangesHaveTakenIt) {
  Scene scene;
  GameObject& lane = scene.CreateObject("Lane");
  GameObject& other = scene.CreateObject("OtherLane");
  other.transform().SetLocalPosition({-20.0f, 3.0f, 0.0f});
  for (int i = 0; i < 6; ++i) Box(scene, "Neighbour", {static_cast<float>(i) * 3.0f, -8.0f}, {2.0f, 1.0f});
  BoxCollider2D& box = Box(scene, "Box", {1.0f, -2.0f}, {2.0f, 2.0f}, kWall, &lane.transform());
  // The changes build on one another and are not undone. Once the lane has moved, for instance,
  // the box's centre is at x = 13 + 0.25 - 4 = 9.25 and y = -1 - 0.5 + 1.5 = 0, with the new size
  // and offset still in force.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"as laid", [] {}},
      {"resized",
       [&] {
         box.SetSize({0.5f, 3.0f});
       }},
      {"offset",
       [&] {
         box.SetOffset({0.25f, -0.5f});
       }},
      {"moved itself past its neighbours",
       [&] {
         box.transform().SetLocalPosition({13.0f, -1.0f, 0.0f});
       }},
      {"its lane moved",
       [&] {
         lane.transform().SetLocalPosition({-4.0f, 1.5f, 0.0f});
       }},
      {"its lane turned over",
       [&] {
         lane.transform().SetLocalEulerAngles({180.0f, 0.0f, 0.0f});
       }},
      {"its lane scaled",
       [&] {
         lane.transform().SetLocalScale({2.0f, 0.5f, 1.0f});
       }},
      {"moved to another lane", [&] { box.transform().SetParent(&other.transform(), false); }},
      {"set in world space",
       [&] {
         box.transform().SetPosition({7.0f, 4.0f, 0.0f});
       }},
  };
  for (const auto& [change, make] : changes) {
    make();
    // The expected faces come from the collider's own bounds, read anew after each change, so the
    // rays are checked against what the box itself reports.
    const engine::Bounds2D now = box.bounds();
    const float x = now.center().x;
    // The neighbours' tops are at y = -7.5 and the box stays above them throughout, so neither ray
    // has a neighbour in front of the box.
    const RaycastHit2D down = scene.physics().Raycast({x, 50.0f}, kDown, kInf, kWallMask);
    EXPECT_EQ(down.collider, &box) << change;
    EXPECT_EQ(down.point.y, now.max.y) << change;
    const RaycastHit2D across = scene.physics().Raycast({-100.0f, now.center().y}, {1.0f, 0.0f}, kInf, kWallMask);
    EXPECT_EQ(across.collider, &box) << change;
    EXPECT_EQ(across.point.x, now.min.x) << change;
  }
}

}  // namespace
