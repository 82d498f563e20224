/*
 * Checks that the world box a collider reports is the box around its four corners once each has
 * gone through the object's transform. A table puts turns and scales on a parent and a child; for
 * each entry a new scene is built, the expected box is worked out corner by corner, and the
 * collider's own answer is held against it. Half turns and mirroring must agree exactly, while
 * other angles may differ by rounding.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/object/Scene.hpp"
#include "engine/physics/BoxCollider2D.hpp"

namespace {

using engine::Bounds2D;
using engine::Vector2;
using engine::Vector3;

// The box the transforms themselves give for the four corners, the way the renderer places them.
Bounds2D CornersThroughTransform(const engine::BoxCollider2D& box) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // The box starts inside out, so the first corner replaces both ends and needs no special case.
  Bounds2D expected{{kInf, kInf}, {-kInf, -kInf}};
  for (const float sx : {-0.5f, 0.5f}) {
    for (const float sy : {-0.5f, 0.5f}) {
      const Vector3 corner = box.transform().TransformPoint(
          {box.offset().x + sx * box.size().x, box.offset().y + sy * box.size().y, 0.0f});
      expected.min = {std::min(expected.min.x, corner.x), std::min(expected.min.y, corner.y)};
      expected.max = {std::max(expected.max.x, corner.x), std::max(expected.max.y, corner.y)};
    }
  }
  return expected;
}

TEST(Physics2DBounds, WorldBoxMatchesTheTransformedCorners) {
  struct Case {
    const char* what;
    Vector3 parentTurn;
    Vector3 parentScale;
    Vector3 childTurn;
    Vector3 childScale;
    bool exact;  // half turns map axes onto axes without rounding
  };
  const Case cases[] = {
      {"unturned", {}, {1.0f, 1.0f, 1.0f}, {}, {1.0f, 1.0f, 1.0f}, true},
      {"top lane: parent half turn about x", {180.0f, 0.0f, 0.0f}, {1.5f, 2.0f, 1.0f}, {}, {1.0f, 1.0f, 1.0f}, true},
      {"child half turn about x", {}, {1.0f, 1.0f, 1.0f}, {180.0f, 0.0f, 0.0f}, {2.0f, 0.5f, 1.0f}, true},
      {"child half turn about y", {}, {1.0f, 1.0f, 1.0f}, {0.0f, 180.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, true},
      {"child half turn about z", {}, {1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 180.0f}, {1.0f, 1.0f, 1.0f}, true},
      {"half turns on y, z", {0.0f, 180.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 180.0f}, {1.0f, 1.0f, 1.0f}, true},
      {"mirrored by a negative scale", {}, {-1.0f, 1.0f, 1.0f}, {}, {1.0f, -3.0f, 1.0f}, true},
      {"quarter turn about z", {}, {1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 90.0f}, {1.0f, 1.0f, 1.0f}, false},
      {"slanted parent", {0.0f, 0.0f, 30.0f}, {2.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 15.0f}, {1.0f, 1.0f, 1.0f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Scene scene;
    engine::GameObject& parent = scene.CreateObject("Lane");
    parent.transform().SetLocalPosition({0.25f, 1.0f, 0.0f});
    parent.transform().SetLocalEulerAngles(c.parentTurn);
    parent.transform().SetLocalScale(c.parentScale);
    engine::GameObject& child = scene.CreateObject("Step", &parent.transform());
    child.transform().SetLocalPosition({2.0f, 3.0f, 0.5f});
    child.transform().SetLocalEulerAngles(c.childTurn);
    child.transform().SetLocalScale(c.childScale);
    auto& box = child.AddComponent<engine::BoxCollider2D>();
    box.SetSize({1.0f, 2.5f});
    // The offset keeps the box off the child's origin, so a turn or a mirror moves the box as well
    // as flipping it. Unturned, local x runs from -1 to 0 and y from -0.5 to 2; adding the child's
    // 2 and 3 and the parent's 0.25 and 1 gives x from 1.25 to 2.25 and y from 3.5 to 6.
    box.SetOffset({-0.5f, 0.75f});

    const Bounds2D expected = CornersThroughTransform(box);
    const Bounds2D actual = box.bounds();
    if (c.exact) {
      EXPECT_EQ(actual.min, expected.min);
      EXPECT_EQ(actual.max, expected.max);
    } else {
      EXPECT_NEAR(actual.min.x, expected.min.x, 1e-5f);
      EXPECT_NEAR(actual.min.y, expected.min.y, 1e-5f);
      EXPECT_NEAR(actual.max.x, expected.max.x, 1e-5f);
      EXPECT_NEAR(actual.max.y, expected.max.y, 1e-5f);
    }
  }
}

}  // namespace
