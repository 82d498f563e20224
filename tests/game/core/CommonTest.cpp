/*
 * Checks the logging, assertion and formatting helpers of Common, and the tag and layer lookups.
 * The logging test writes a fixed series of messages and then reads them back from the engine log
 * by position, so adding a call in the middle shifts the indexes after it. Layer masks depend on
 * the scene, which is why names are given numbers before the masks are read.
 */
#include <gtest/gtest.h>

#include <bit>
#include <stdexcept>

#include "engine/log/Log.hpp"
#include "game/core/Common.hpp"
#include "game/core/GeneralLayer.hpp"
#include "game/core/GeneralTag.hpp"
#include "support/SceneTest.hpp"

namespace {

using CommonTest = testing_support::SceneTest;

TEST_F(CommonTest, MessagesAreWrittenExactlyAndWarningsOnlyWhenTheConditionFails) {
  auto& context = scene->CreateObject("figure");
  game::Common::Log("plain");
  game::Common::Log("score {0} of {1}", 3, 15);
  game::Common::LogWarning("careful", &context);
  game::Common::LogWarning(&context, "{0}{{}}", 1.5f);
  game::Common::Warning(true, "silent");
  game::Common::Warning(false, "loud");
  game::Common::Warning(false, &context, "lane {0}", 1);
  const auto& entries = engine::Log::Entries();
  // Seven calls leave six entries, because Warning with a true condition writes nothing.
  ASSERT_EQ(entries.size(), 6u);
  EXPECT_EQ(entries[0].text, "plain");
  EXPECT_EQ(entries[1].text, "score 3 of 15");
  EXPECT_EQ(entries[2].level, engine::LogLevel::Warning);
  EXPECT_EQ(entries[2].context, "figure");
  EXPECT_EQ(entries[3].text, "1.5{}");
  EXPECT_EQ(entries[4].text, "loud");
  EXPECT_EQ(entries[5].text, "lane 1");
}

TEST_F(CommonTest, AssertRaisesOnlyOnAFalseConditionWithTheFormattedText) {
  EXPECT_NO_THROW(game::Common::Assert(true, "{0}", 5));
  EXPECT_THROW(game::Common::Assert(false), std::runtime_error);
  try {
    game::Common::Assert(false, "value {0} is bad", 5);
    // Reached only if Assert returns, so a missing exception cannot pass unnoticed.
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "value 5 is bad");
  }
}

TEST_F(CommonTest, FormattingKeepsPlaceholdersItCannotFill) {
  // Only {0} has an argument. An index past the list, a name and an unclosed brace stay as written
  // instead of raising an error.
  EXPECT_EQ(game::Common::Format("{0} {1} {x} {", {"a"}), "a {1} {x} {");
}

TEST_F(CommonTest, TagConstantsAreTheirOwnNamesAndLayerMasksHaveOneBit) {
  EXPECT_EQ(game::GeneralTag::Untagged, "Untagged");
  EXPECT_EQ(game::GeneralTag::GlideWallAbove, "GlideWallAbove");
  EXPECT_EQ(game::GeneralTag::ItemUltimate, "ItemUltimate");
  scene->layers().Set("Target", 9);
  scene->layers().Set("Player", 10);
  // The mask is a shifted bit, not the layer number: layer 9 gives 512.
  EXPECT_EQ(game::GeneralLayer::Target(*scene), 1u << 9);
  EXPECT_EQ(std::popcount(game::GeneralLayer::Player(*scene)), 1);
  EXPECT_EQ(std::popcount(game::GeneralLayer::CheckMagnet(*scene)), 1);  // not defined by this scene
}

}  // namespace
