/*
 * Floods the log with 25000 lines to check that it stays within 10000 entries by dropping the
 * oldest.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/log/Log.hpp"

namespace {

TEST(LogTest, ALongSessionKeepsItsMostRecentLinesOnly) {
  engine::Log::Clear();
  for (int i = 0; i < 25000; ++i) engine::Log::Message("line " + std::to_string(i));
  const auto& entries = engine::Log::Entries();
  EXPECT_LE(entries.size(), 10000u);
  EXPECT_EQ(entries.back().text, "line 24999");
  EXPECT_TRUE(engine::Log::Contains("line 20000"));
  EXPECT_FALSE(engine::Log::Contains("line 0"));
  // Leaves none of these lines to tests that run later.
  engine::Log::Clear();
}

}  // namespace
