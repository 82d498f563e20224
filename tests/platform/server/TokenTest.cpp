/*
 * Checks player tokens in two directions: the hash of a fresh secret must survive its bytea text
 * form and match only that secret, and a bearer header must parse back into the player and text it
 * carries.
 */
#include "platform/server/Token.hpp"

#include <gtest/gtest.h>

namespace {

using platform::server::PlayerToken;

TEST(TokenTest, ASecretIsFreshEachTimeAndOnlyItsOwnHashMatches) {
  const std::string first = platform::server::NewSecret();
  EXPECT_EQ(first.size(), 64u);
  EXPECT_NE(first, platform::server::NewSecret());
  const PlayerToken token{7, first};
  const auto stored = platform::server::Sha256OfBytea(platform::server::ByteaOf(token.Hash()));
  ASSERT_TRUE(stored);
  EXPECT_TRUE(token.Matches(*stored));
  // The player stays 7, so only the secret can cause the mismatch.
  EXPECT_FALSE((PlayerToken{7, platform::server::NewSecret()}.Matches(*stored)));
}

TEST(TokenTest, OnlyABearerTokenOfTheRightShapeIsRead) {
  const std::string secret(64, 'a');
  const auto token = PlayerToken::FromBearer("Bearer 42." + secret);
  ASSERT_TRUE(token);
  EXPECT_EQ(token->player, 42);
  EXPECT_EQ(token->Text(), "42." + secret);
  // The length cases have secrets of 63 and 65 characters, and the last player number has 19
  // digits.
  for (const std::string& header : {"42." + secret, "Basic 42." + secret, "Bearer ." + secret, "Bearer 42" + secret,
                                    "Bearer 42." + secret.substr(1), "Bearer 42." + secret + "0", "Bearer x2." + secret,
                                    "Bearer 42." + std::string(64, 'G'), "Bearer 1234567890123456789." + secret}) {
    EXPECT_FALSE(PlayerToken::FromBearer(header)) << header;
  }
}

}  // namespace
