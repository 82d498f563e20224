/*
 * Pins the numeric behaviour that replays and poses rely on: rotations, stepping to neighbouring
 * floats, and seeded random numbers. The quaternion tests look at signs of zero as well as values,
 * and the float tests compare bit patterns, because ordinary equality treats -0 and +0 as the
 * same. The random tests fix the sequence for one seed and then check the bounds and spread of a
 * range.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>

#include "engine/math/FloatBits.hpp"
#include "engine/math/NextFloat.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/random/Random.hpp"

namespace {

TEST(QuaternionTest, QuarterTurnsAreExactAndEulerAnglesRoundTrip) {
  const auto flip = engine::Quaternion::Euler({180.0f, 0.0f, 0.0f});
  EXPECT_EQ(flip.Rotate({2.0f, 3.0f, 0.0f}), (engine::Vector3{2.0f, -3.0f, 0.0f}));
  EXPECT_EQ(engine::Quaternion::Euler({0, 0, 0}), engine::Quaternion::Identity());

  const std::array<engine::Vector3, 4> cases{{{30, 0, 0}, {0, 45, 0}, {10, 20, 30}, {-40, 170, -5}}};
  for (const auto degrees : cases) {
    const auto q = engine::Quaternion::Euler(degrees);
    const auto back = engine::Quaternion::Euler(q.EulerAngles());
    // A quaternion and its negative describe the same rotation, so the two may differ in sign
    // after the round trip. The absolute dot product is 1 for both cases.
    const float dot = q.x * back.x + q.y * back.y + q.z * back.z + q.w * back.w;
    EXPECT_NEAR(std::abs(dot), 1.0f, 1e-5f) << degrees.x << "," << degrees.y << "," << degrees.z;
  }
}

// Through the identity a value comes out as it went in, but a -0 meets the product's +0 terms and
// leaves as +0, as the full arithmetic has it; a pose's bits must not depend on which way it went.
TEST(QuaternionTest, TheIdentityPassesValuesOnToTheBitAndTurnsNegativeZerosPositive) {
  const engine::Quaternion identity = engine::Quaternion::Identity();
  // The squared length is 0.968125, not 1, so a product that renormalised its result would not
  // give this value back.
  const engine::Quaternion turned{0.25f, -0.5f, 0.125f, 0.8f};
  EXPECT_EQ(identity * turned, turned);
  EXPECT_EQ(turned * identity, turned);
  EXPECT_EQ(identity.Rotate({1.5f, -2.0f, 3.0f}), (engine::Vector3{1.5f, -2.0f, 3.0f}));

  const engine::Quaternion negativeZero{-0.0f, 0.0f, -0.0f, 1.0f};
  for (const engine::Quaternion product : {identity * negativeZero, negativeZero * identity}) {
    EXPECT_FALSE(std::signbit(product.x));
    EXPECT_FALSE(std::signbit(product.z));
    EXPECT_EQ(product.w, 1.0f);
  }
  const engine::Vector3 rotated = identity.Rotate({-0.0f, 0.5f, -0.0f});
  EXPECT_FALSE(std::signbit(rotated.x));
  EXPECT_FALSE(std::signbit(rotated.z));
  EXPECT_EQ(rotated.y, 0.5f);
}

TEST(NextFloatTest, StepsAsTheLibraryDoesAcrossZeroSubnormalsAndTheEnds) {
  using Limits = std::numeric_limits<float>;
  const std::array<float, 14> cases{
      0.0f, -0.0f,  Limits::denorm_min(), -Limits::denorm_min(), Limits::min(),      -Limits::min(),     1.0f, -1.0f,
      2.5f, -3.75f, Limits::max(),        -Limits::max(),        Limits::infinity(), -Limits::infinity()};
  for (const float x : cases) {
    // Comparing bits tells the zeros apart: one step up from the smallest negative subnormal is
    // -0, which would equal +0 as a float.
    EXPECT_EQ(engine::BitsOf(engine::NextUp(x)), engine::BitsOf(std::nextafter(x, Limits::infinity()))) << x;
    EXPECT_EQ(engine::BitsOf(engine::NextDown(x)), engine::BitsOf(std::nextafter(x, -Limits::infinity()))) << x;
  }
  // NaN equals nothing, itself included, and has many bit patterns, so it is kept out of the table
  // and tested by kind.
  EXPECT_TRUE(std::isnan(engine::NextUp(Limits::quiet_NaN())));
  EXPECT_TRUE(std::isnan(engine::NextDown(Limits::quiet_NaN())));
}

TEST(RandomTest, TheSameSeedGivesTheSameNumbersOnEveryBuild) {
  // Pinned values: a change here means recorded runs no longer play back.
  engine::Random random(42);
  std::array<int32_t, 8> drawn{};
  // The draws are compared in order, so a change to the generator or to the way Range maps its
  // output shows up here.
  for (auto& value : drawn) value = random.Range(1, 100);
  EXPECT_EQ(drawn, (std::array<int32_t, 8>{77, 42, 45, 27, 96, 41, 80, 84}));

  engine::Random a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int32_t va = a.Range(1, 100);
    EXPECT_EQ(va, b.Range(1, 100));
    // Two seeds may agree on single draws, so one difference in a hundred is enough.
    differs |= va != c.Range(1, 100);
  }
  EXPECT_TRUE(differs);
}

TEST(RandomTest, RangesAreClosedAndCoverEveryValue) {
  engine::Random random(1);
  std::map<int32_t, int> seen;
  for (int i = 0; i < 10000; ++i) ++seen[random.Range(-2, 2)];
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen.begin()->first, -2);
  EXPECT_EQ(seen.rbegin()->first, 2);
  // With 10000 draws over five values the standard deviation is about 40, so 1700 lies far below
  // chance variation. The fixed seed also makes the outcome repeatable.
  for (const auto& [value, count] : seen) EXPECT_GT(count, 1700) << value;  // about 2000 each
  EXPECT_EQ(random.Range(3, 3), 3);
  // Reversed bounds give back the first argument.
  EXPECT_EQ(random.Range(5, 1), 5);
  // This range holds 2^32 values, a count that does not fit in 32 bits. Every int32_t is a valid
  // result, so the call just has to return.
  const int32_t full = random.Range(INT32_MIN, INT32_MAX);
  (void)full;
}

}  // namespace
