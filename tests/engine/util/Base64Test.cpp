/*
 * Checks that Base64 encoding and decoding return the same bytes, and that malformed text decodes
 * to nullopt.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/util/Base64.hpp"

namespace {

TEST(Base64Test, CarriesEveryByteAndRefusesWhatIsNotBase64) {
  std::string every;
  for (int i = 0; i < 256; ++i) every += static_cast<char>(i);
  // Lengths 0 to 3 cover each remainder by three, and so each amount of padding.
  for (size_t length : {0u, 1u, 2u, 3u, 255u, 256u}) {
    EXPECT_EQ(engine::Base64Decode(engine::Base64Encode(every.substr(0, length))), every.substr(0, length)) << length;
  }
  EXPECT_EQ(engine::Base64Encode("Flip"), "RmxpcA==");
  for (const char* bad : {"RmxpcA=", "Rm=pcA==", "RmxpcA==RmxpcA==", "Rmx\npcA=", "====", "RmxpcA*="}) {
    EXPECT_EQ(engine::Base64Decode(bad), std::nullopt) << bad;
  }
}

}  // namespace
