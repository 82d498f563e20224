/*
 * Drives the name, registration and account recovery routes over HTTP against a live server, each
 * test with a database of its own. Answers come back as a status, a JSON body and the Retry-After
 * text, while row counts are read straight from the database, so a refusal is also checked for
 * leaving no player behind. The fixture lifts the server's limits by default; a test about a limit
 * passes its own option, which replaces that default.
 */
#include <gtest/gtest.h>

#include <string>

#include "OnlineFixture.hpp"

namespace online_test {
namespace {

// Percent-encoding keeps the trailing space and the non-ASCII bytes of the names intact in a query
// string.
std::string Encoded(const std::string& text) { return httplib::detail::encode_query_param(text); }

// The server's verdict on each name, at registration and from the check a client without ICU asks
// for, next to an existing "Ann": both say the same.
TEST_F(OnlineTest, NamesThatLookBlankInvisibleOrLikeAnotherPlayersAreRefusedAlikeByBothRoutes) {
  StartServer();
  Register(port(), "Ann");
  struct Case {
    const char* what;
    std::string name;
    const char* code;  // empty: taken
  };
  // Accepted names stay registered while later cases run, so a new entry must not resemble an
  // earlier accepted one unless it expects name-taken.
  const Case cases[] = {
      {"a Hangul filler alone", "\u3164", "name-blank"},
      {"a braille blank alone", "\u2800\u2800", "name-blank"},
      {"a filler after a name", "Ann\u3164", "name-invisible"},
      {"a zero-width space inside", "A\u200Bnn", "name-rules"},
      {"a right-to-left override", "a\u202Eb", "name-rules"},
      {"a Cyrillic A in a Latin name", "\u0410nn", "name-mixed-script"},
      {"a Greek Alpha in a Latin name", "\u0391nn", "name-mixed-script"},
      {"the same name in another case", "ann", "name-taken"},
      {"the same name in capitals", "ANN", "name-taken"},
      {"full-width letters of it", "\uFF21\uFF4E\uFF4E", "name-taken"},
      {"a trailing space", "Ann ", "name-rules"},
      {"Latin with accents", "Zo\u00EB Garc\u00EDa", ""},
      {"Cyrillic", "\u041C\u0430\u0440\u0438\u044F", ""},
      {"Greek", "\u0395\u03BB\u03AD\u03BD\u03B7", ""},
      {"Chinese", "\u674E\u5C0F\u9F99", ""},
  };
  for (const Case& c : cases) {
    // The check has to come before the registration: asked afterwards, an accepted name would
    // clash with the player just made.
    const Reply check = Call(port(), "GET", "/v1/names/check?name=" + Encoded(c.name));
    ASSERT_EQ(check.status, 200) << c.what;
    // Counted anew for each case, since "Ann" and the names accepted so far are already in the
    // table.
    const int64_t before = Rows("players");
    const Reply registered = Call(port(), "POST", "/v1/players", nlohmann::json{{"name", c.name}}.dump());
    if (*c.code == '\0') {
      EXPECT_TRUE(check.body["ok"]) << c.what << ": " << check.body.dump();
      EXPECT_EQ(registered.status, 201) << c.what << ": " << registered.body.dump();
      continue;
    }
    EXPECT_FALSE(check.body["ok"]) << c.what;
    EXPECT_EQ(check.body.value("code", ""), c.code) << c.what << ": " << check.body.dump();
    EXPECT_EQ(registered.body.value("code", ""), c.code) << c.what << ": " << registered.body.dump();
    // A clash with another player is a conflict, 409; a name bad in itself is 400. The std::string
    // makes this compare text, not pointers.
    EXPECT_EQ(registered.status, std::string(c.code) == "name-taken" ? 409 : 400) << c.what;
    EXPECT_EQ(Rows("players"), before) << c.what;
    std::cout << c.what << ": " << c.code << "\n";
  }
  // A player may keep, or take back, a look-alike of their own name.
  const Player bob = Register(port(), "Bob");
  // BOB matches only Bob's own name, so it passes; ann matches the other player's and is refused.
  EXPECT_EQ(Call(port(), "PUT", "/v1/players/me/name", R"({"name": "BOB"})", bob.token).status, 200);
  EXPECT_EQ(Call(port(), "PUT", "/v1/players/me/name", R"({"name": "ann"})", bob.token).status, 409);
}

// Past its bounds, registration answers 429 with the time to wait, and makes no player.
TEST_F(OnlineTest, RegistrationPastItsLimitsIsTurnedAwayWithTheTimeToWait) {
  StartServer({"--registrations-per-address", "2"});
  Register(port(), "One");
  Register(port(), "Two");
  const int64_t before = Rows("players");
  const Reply third = Call(port(), "POST", "/v1/players", R"({"name": "Three"})");
  EXPECT_EQ(third.status, 429);
  EXPECT_EQ(third.body["code"], "too-many-registrations");
  EXPECT_EQ(third.retryAfter, "1800") << "two an hour: the next in half an hour";
  EXPECT_EQ(Rows("players"), before);
}

// The per-address bound stays at the fixture's 100000, so the 429s here come from the overall
// rate.
TEST_F(OnlineTest, ANewPlayerBurstPastTheServersRateIsTurnedAway) {
  StartServer({"--registration-rate", "1"});
  int turnedAway = 0;
  for (int i = 0; i < 5; ++i) {
    turnedAway +=
        Call(port(), "POST", "/v1/players", nlohmann::json{{"name", "P" + std::to_string(i)}}.dump()).status == 429;
  }
  // Five quick calls should see three refused; two are enough, because a slow loop may earn one
  // more place: 2 + 1 accepted, 2 refused.
  EXPECT_GE(turnedAway, 2) << "a burst of two, then one a second";
  // Fails too if a call got some answer other than 429 yet made no player.
  EXPECT_EQ(Rows("players"), 5 - turnedAway);
}

// The recovery code shown at registration moves the account to another device: a new token and a
// new code there, the old ones no longer good; a wrong code is refused and counted.
TEST_F(OnlineTest, ARecoveryCodeMovesTheAccountAndAWrongOneCountsAgainstTheLimit) {
  // Registration and recovery draw on one allowance: registering, the wrong code, the move and the
  // spent code use up four, so the fifth call gets 429. Another such call added in between would
  // shift that.
  StartServer({"--registrations-per-address", "4"});
  const Reply made = Call(port(), "POST", "/v1/players", R"({"name": "Ann"})");
  // Must stop here on failure: reading a missing key from a const JSON object is undefined.
  ASSERT_EQ(made.status, 201);
  const std::string code = made.body["recovery"];
  // Four groups of four and three hyphens: 16 + 3 = 19.
  EXPECT_EQ(code.size(), 19u) << code;

  const Reply wrong = Call(port(), "POST", "/v1/players/recover", R"({"recovery": "0000-0000-0000-0000"})");
  EXPECT_EQ(wrong.status, 401);
  EXPECT_EQ(wrong.body["code"], "recovery-unknown");

  // Typed back in lower case, the code must still be recognised.
  std::string typed = code;
  for (char& c : typed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const Reply moved = Call(port(), "POST", "/v1/players/recover", nlohmann::json{{"recovery", typed}}.dump());
  ASSERT_EQ(moved.status, 200) << moved.body.dump();
  EXPECT_EQ(moved.body["player"], made.body["player"]);
  EXPECT_EQ(moved.body["name"], "Ann");
  EXPECT_NE(moved.body["recovery"], code);
  EXPECT_EQ(Call(port(), "POST", "/v1/tickets", "", moved.body["token"]).status, 201);
  EXPECT_EQ(Call(port(), "POST", "/v1/tickets", "", made.body["token"]).status, 401) << "the old device's token goes";
  EXPECT_EQ(Call(port(), "POST", "/v1/players/recover", nlohmann::json{{"recovery", code}}.dump()).status, 401)
      << "a code moves the account once";
  const Reply limited = Call(port(), "POST", "/v1/players/recover", nlohmann::json{{"recovery", code}}.dump());
  EXPECT_EQ(limited.status, 429) << "four tries an hour, the wrong ones counted";
}

}  // namespace
}  // namespace online_test
