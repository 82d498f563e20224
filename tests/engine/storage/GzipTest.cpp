/*
 * Packs a long, repetitive text, checks that it unpacks to itself, then feeds Gunzip inputs it
 * must refuse. Gunzip returns either the text or the reason for failure.
 */
#include "engine/storage/Gzip.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace {

TEST(GzipTest, PackedBytesUnpackToThemselvesAndNoFurtherThanTheBound) {
  const std::string bytes = std::string(100'000, 'a') + "the end";
  const std::string packed = engine::Gzip(bytes);
  // The text has 100,007 bytes, so the packed form must stay under 5,000.
  EXPECT_LT(packed.size(), bytes.size() / 20);
  const auto back = engine::Gunzip(packed, bytes.size());
  ASSERT_TRUE(std::holds_alternative<std::string>(back));
  EXPECT_EQ(std::get<std::string>(back), bytes);

  struct Case {
    const char* what;
    std::string packed;
    size_t bound;
    engine::GunzipFailure failure;
  };
  // The first bound is 100,006, one byte less than the text needs. The others allow enough room
  // and fail on their content.
  const Case cases[] = {
      {"one byte past the bound", packed, bytes.size() - 1, engine::GunzipFailure::TooLarge},
      {"cut short", packed.substr(0, packed.size() / 2), bytes.size(), engine::GunzipFailure::NotGzip},
      {"bytes after the stream", packed + "x", bytes.size(), engine::GunzipFailure::NotGzip},
      {"not gzip at all", "{\"score\": 3}", bytes.size(), engine::GunzipFailure::NotGzip},
      {"nothing", "", bytes.size(), engine::GunzipFailure::NotGzip},
  };
  for (const Case& c : cases) {
    const auto unpacked = engine::Gunzip(c.packed, c.bound);
    // Stops here on a wrong alternative, since std::get would throw.
    ASSERT_TRUE(std::holds_alternative<engine::GunzipFailure>(unpacked)) << c.what;
    EXPECT_EQ(std::get<engine::GunzipFailure>(unpacked), c.failure) << c.what;
  }
}

}  // namespace
