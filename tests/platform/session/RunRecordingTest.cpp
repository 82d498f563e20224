/*
 * Checks the written form of a recorded run: it must come back from JSON unchanged, with its
 * replay in the plain or the compact layout, and a document that cannot be read must be refused
 * with a message saying why. The tests start from Sample() and go through RunRecording::Parse,
 * which gives back either a recording or the text of the problem. The last test compares
 * DecidingBytes() as well, which must ignore how the JSON is spelled but change with the run
 * itself.
 */
#include "platform/session/RunRecording.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "platform/session/RulesVersion.hpp"

namespace {

using platform::session::RunRecording;

// Builds a new, equal recording on each call, so a test can change its own and still compare with
// an untouched one. The rules version is not set here: the first test expects the default to come
// back as kRulesVersion.
RunRecording Sample() {
  RunRecording recording;
  recording.savedState = {.highScore = 12,
                          .diamond = 7,
                          .tutorialLearned = 5,
                          .deathLessons = 3,
                          .buySave = R"({"charactersBuyed":[0],"characterSelected":0})"};
  recording.ticket = "0f3a";
  recording.replay.options.seed = 42;
  recording.replay.frames = 30;
  recording.replay.input = {platform::session::CommandEvent{5, platform::session::CommandEvent::Kind::ChangeRole}};
  return recording;
}

TEST(RunRecordingTest, AWrittenRecordingReadsBackTheSame) {
  const auto parsed = RunRecording::Parse(Sample().ToJson());
  // The message after << is evaluated only when the check fails, and then the variant does hold a
  // string. On success the same std::get would throw.
  ASSERT_TRUE(std::holds_alternative<RunRecording>(parsed)) << std::get<std::string>(parsed);
  const auto& back = std::get<RunRecording>(parsed);
  EXPECT_EQ(back.rules, platform::session::kRulesVersion);
  EXPECT_EQ(back.ticket, "0f3a");
  EXPECT_EQ(back.savedState, Sample().savedState);
  EXPECT_EQ(back.replay.options.seed, 42u);
  EXPECT_EQ(back.replay.frames, 30u);
  EXPECT_EQ(back.replay.input, Sample().replay.input);
  EXPECT_EQ(back.ToJson(), Sample().ToJson());
  // As it is sent, with its replay in the compact layout.
  const auto sent = RunRecording::Parse(Sample().Submission(9)["recording"]);
  ASSERT_TRUE(std::holds_alternative<RunRecording>(sent)) << std::get<std::string>(sent);
  EXPECT_EQ(std::get<RunRecording>(sent).ToJson(), Sample().ToJson());
}

TEST(RunRecordingTest, ARecordingOfAnyRulesVersionIsReadForTheServerToJudge) {
  nlohmann::json json = Sample().ToJson();
  json["rules"] = "0-old";
  const auto parsed = RunRecording::Parse(json);
  ASSERT_TRUE(std::holds_alternative<RunRecording>(parsed));
  EXPECT_EQ(std::get<RunRecording>(parsed).rules, "0-old");
}

TEST(RunRecordingTest, ARecordingThatCannotBeRePlayedSaysWhy) {
  struct Case {
    const char* what;
    void (*change)(nlohmann::json&);
    const char* says;
  };
  // Each change spoils one thing in a valid document. The best score, for example, becomes 1LL <<
  // 40 = 1099511627776, well past the 32-bit maximum of 2147483647, so it must be refused and not
  // cut down to fit.
  const Case cases[] = {
      {"no ticket", [](nlohmann::json& j) { j.erase("ticket"); }, "missing \"ticket\""},
      {"a ticket that is not text", [](nlohmann::json& j) { j["ticket"] = 7; }, "ticket must be a short text"},
      {"a whole session of old", [](nlohmann::json& j) { j["format"] = 1; }, "unknown run recording format 1"},
      {"an old replay inside", [](nlohmann::json& j) { j["replay"]["version"] = 1; }, "replay: replay version 1"},
      {"no saved state", [](nlohmann::json& j) { j.erase("saved"); }, "missing \"saved\""},
      {"a shop save that is not text", [](nlohmann::json& j) { j["saved"]["BuySave"] = 3; }, "BuySave must be"},
      {"a best score past 32 bits", [](nlohmann::json& j) { j["saved"]["HighScore"] = 1LL << 40; }, "HighScore"},
      {"no tutorial state", [](nlohmann::json& j) { j["saved"].erase("TutorialLearned"); }, "TutorialLearned"},
      {"a death count that is not a number", [](nlohmann::json& j) { j["saved"]["DeathLessons"] = "3"; },
       "DeathLessons"},
      {"not an object", [](nlohmann::json& j) { j = nlohmann::json::array(); }, "missing \"format\""},
      {"a compact replay that is not Base64", [](nlohmann::json& j) { j["replay"] = "F$REPLAY"; }, "not Base64"},
      {"a compact replay cut short", [](nlohmann::json& j) { j["replay"] = "RlNSRVBMQVk="; }, "replay: the file ends"},
  };
  for (const Case& c : cases) {
    // Made anew for each case, so the faults do not add up and the message has to come from this
    // one.
    nlohmann::json json = Sample().ToJson();
    c.change(json);
    const auto parsed = RunRecording::Parse(json);
    // This has to be an ASSERT: the next line would throw if Parse had accepted the document. The
    // text check after it is an EXPECT, so a wrong message does not keep the later cases from
    // running.
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.what;
    EXPECT_NE(std::get<std::string>(parsed).find(c.says), std::string::npos)
        << c.what << ": " << std::get<std::string>(parsed);
  }
}

TEST(RunRecordingTest, ARunIsKnownByWhatDecidesItNotByItsText) {
  const std::string known = Sample().DecidingBytes();
  // The same run written otherwise: keys in another order, numbers spelled otherwise.
  nlohmann::json respelled = nlohmann::json::parse(Sample().ToJson().dump(2));
  // Widening a float to double is exact, so the number may be written with more digits (0.02f as
  // 0.019999999552965164) and still reads back as the same float.
  respelled["replay"]["frameTime"] = static_cast<double>(respelled["replay"]["frameTime"].get<float>());
  const auto reread = RunRecording::Parse(respelled);
  ASSERT_TRUE(std::holds_alternative<RunRecording>(reread));
  EXPECT_EQ(std::get<RunRecording>(reread).DecidingBytes(), known);

  // Each of these must give other bytes than the sample. A missing shop save and an empty one are
  // separate cases, because both differ from the sample's.
  const std::pair<const char*, void (*)(RunRecording&)> changes[] = {
      {"ticket", [](RunRecording& r) { r.ticket = "0f3b"; }},
      {"rules", [](RunRecording& r) { r.rules = "0-old"; }},
      {"seed", [](RunRecording& r) { r.replay.options.seed = 43; }},
      {"frames", [](RunRecording& r) { r.replay.frames = 31; }},
      {"no shop save", [](RunRecording& r) { r.savedState.buySave.reset(); }},
      {"an empty shop save", [](RunRecording& r) { r.savedState.buySave = ""; }},
      {"a command's frame",
       [](RunRecording& r) { std::get<platform::session::CommandEvent>(r.replay.input[0]).frame = 6; }},
      {"a pointer in its place",
       [](RunRecording& r) {
         // Stays at frame 5, where the command was, so the frame number alone cannot tell the two
         // apart.
         r.replay.input[0] = platform::session::PointerEvent{5, {}, 0, {0, 0}};
       }},
      {"a screen's side", [](RunRecording& r) { r.replay.options.screenWidth = 1081; }},
  };
  for (const auto& [what, change] : changes) {
    RunRecording changed = Sample();
    change(changed);
    EXPECT_NE(changed.DecidingBytes(), known) << what;
  }
}

}  // namespace
