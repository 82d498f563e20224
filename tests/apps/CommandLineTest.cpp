/*
 * Checks which number a `--seed` option takes from the text typed after it, and which texts it
 * refuses. Each case runs a real CLI11 parse over a three-word command line, with apps::SeedText()
 * applied to the text. An accepted text is compared by its value and a refused one as an empty
 * optional, so one expectation serves both.
 */
#include "apps/CommandLine.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace {

struct SeedCase {
  const char* name;
  std::string text;
  std::optional<uint64_t> seed;  // nothing: refused

  friend void PrintTo(const SeedCase& c, std::ostream* out) { *out << c.name; }
};

class SeedTextTest : public ::testing::TestWithParam<SeedCase> {};

// What `--seed TEXT` plays, as the programs declare the option.
TEST_P(SeedTextTest, PlaysTheSeedTypedOrRefusesIt) {
  CLI::App app;
  // Starts at 1, which no case expects, so a parse that succeeds without storing a seed still
  // fails.
  uint64_t seed = 1;
  app.add_option("--seed", seed)->transform(apps::SeedText());
  const char* argv[] = {"flipstep", "--seed", GetParam().text.c_str()};

  std::optional<uint64_t> played;
  try {
    app.parse(3, argv);
    // Reached only when parse returns; a ParseError skips it and leaves `played` empty, as the
    // refused cases expect.
    played = seed;
  } catch (const CLI::ParseError&) {
  }
  EXPECT_EQ(played, GetParam().seed);
}

// 18446744073709551615 is 2^64 - 1, the largest uint64_t; one more must be refused, not wrap to 0.
// "010" must give 10, where an octal reading would give 8.
INSTANTIATE_TEST_SUITE_P(CommandLine, SeedTextTest,
                         ::testing::Values(SeedCase{"Zero", "0", 0}, SeedCase{"Plain", "7", 7},
                                           SeedCase{"Largest", "18446744073709551615", UINT64_MAX},
                                           SeedCase{"LeadingZeroIsDecimal", "010", 10},
                                           SeedCase{"Empty", "", std::nullopt},
                                           SeedCase{"Negative", "-1", std::nullopt},
                                           SeedCase{"Plus", "+5", std::nullopt}, SeedCase{"Space", " 5", std::nullopt},
                                           SeedCase{"Hexadecimal", "0x10", std::nullopt},
                                           SeedCase{"Above64Bits", "18446744073709551616", std::nullopt},
                                           SeedCase{"Fraction", "1.5", std::nullopt}),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
