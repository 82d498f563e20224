/*
 * Feeds DisplayName::Problem names it must accept, where it returns nullopt, and names it must
 * refuse, where it returns some value; what that value says is left unchecked.
 */
#include "platform/session/DisplayName.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::session::DisplayName;

TEST(DisplayNameTest, PrintableNamesOfOneToSixteenCharactersAreTaken) {
  // Sixteen emoji take 64 bytes in UTF-8, so the limit counts characters, not bytes.
  for (const std::string name :
       {"A", "Flip Stepper", "sixteen chars ok", "Zoë", "東京のランナー", "😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀", "a-b_c.d!"}) {
    EXPECT_EQ(DisplayName::Problem(name), std::nullopt) << name;
  }
}

TEST(DisplayNameTest, EmptyLongBrokenOrDeceivingNamesAreRefused) {
  // The explicit length 8 keeps the bytes after the NUL, and splitting the byte-order-mark literal
  // stops its last hex escape from swallowing the b of bom.
  const std::string refused[] = {
      "",
      "seventeen chars!!",
      std::string("nul\0byte", 8),
      "tab\there",
      "bell\a",
      "del\x7f",
      "\xc2\x85next line",      // C1 control
      "evil\xe2\x80\xaeright",  // right-to-left override
      "iso\xe2\x81\xa6late",    // left-to-right isolate
      "zero\xe2\x80\x8bwidth",  // zero-width space
      "\xef\xbb\xbf"
      "bom",  // byte-order mark
      "bad\xff"
      "utf8",                   // not UTF-8
      "over\xc0\xaflong",       // overlong slash
      "surrogate\xed\xa0\x80",  // a UTF-16 surrogate
      "cut\xe6\x9d",            // truncated sequence
      " padded",
      "padded ",
      "\xef\xbf\xbf",  // a noncharacter
  };
  for (const std::string& name : refused) EXPECT_NE(DisplayName::Problem(name), std::nullopt) << name;
}

}  // namespace
