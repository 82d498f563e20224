/*
 * Pins the exact text of a double and of the same value narrowed to float.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/util/ShortestText.hpp"

namespace {

// The texts std::to_chars writes natively; the WebAssembly build, which makes them another way,
// must write the same.
TEST(ShortestText, WritesTheShortestTextThatReadsBackPlainOrWithAnExponent) {
  struct Case {
    double value;
    const char* asDouble;
    const char* asFloat;
  };
  // The shorter notation wins and a tie goes to the plain one: 1e-04 beats 0.0001 by five
  // characters to six, while 0.001 and 10000 tie with their exponent forms and stay plain.
  // 16777217 is 2^24 + 1, which a float cannot hold, so it becomes 16777216.
  const Case cases[] = {
      {0.0, "0", "0"},
      {-0.0, "-0", "-0"},
      {1.0, "1", "1"},
      {-2.5, "-2.5", "-2.5"},
      {0.1, "0.1", "0.1"},
      {1.0 / 3.0, "0.3333333333333333", "0.33333334"},
      {0.61, "0.61", "0.61"},
      {123456.0, "123456", "123456"},
      {1e20, "1e+20", "1e+20"},
      {1.5e-7, "1.5e-07", "1.5e-07"},
      {0.0001, "1e-04", "1e-04"},
      {0.001, "0.001", "0.001"},
      {100.0, "100", "100"},
      {1e5, "1e+05", "1e+05"},
      {1e4, "10000", "10000"},
      {1e16, "1e+16", "1e+16"},
      {16777217.0, "16777217", "16777216"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::ShortestText(c.value), c.asDouble) << c.value;
    EXPECT_EQ(engine::ShortestText(static_cast<float>(c.value)), c.asFloat) << c.value;
  }
  EXPECT_EQ(engine::ShortestText(std::numeric_limits<double>::infinity()), "inf");
  EXPECT_EQ(engine::ShortestText(-std::numeric_limits<float>::infinity()), "-inf");
}

}  // namespace
