/*
 * Checks the envelope around a replay, which adds the game version, the saved state the session
 * began with and a run number. Sample builds one valid recording; the first test sends it through
 * ToJson and Parse, and the second damages one part of its JSON at a time and looks for the
 * matching reason.
 */
#include "platform/session/RunRecording.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "platform/session/GameVersion.hpp"

namespace {

using platform::session::RunRecording;

RunRecording Sample() {
  RunRecording recording;
  // The shop save is JSON kept as text inside the JSON, so it is a string here and not a nested
  // object.
  recording.savedState = {.highScore = 12, .diamond = 7, .buySave = R"({"charactersBuyed":[0],"characterSelected":0})"};
  recording.run = 2;
  recording.replay.options.seed = 42;
  recording.replay.frames = 30;
  recording.replay.input = {platform::session::CommandEvent{5, platform::session::CommandEvent::Kind::ChangeRole}};
  return recording;
}

TEST(RunRecordingTest, AWrittenRecordingReadsBackTheSame) {
  const auto parsed = RunRecording::Parse(Sample().ToJson());
  ASSERT_TRUE(std::holds_alternative<RunRecording>(parsed)) << std::get<std::string>(parsed);
  const auto& back = std::get<RunRecording>(parsed);
  // Sample sets no version, so the current one has to be filled in without the caller's help.
  EXPECT_EQ(back.gameVersion, platform::session::kGameVersion);
  EXPECT_EQ(back.savedState, Sample().savedState);
  EXPECT_EQ(back.run, 2);
  EXPECT_EQ(back.replay.options.seed, 42u);
  EXPECT_EQ(back.replay.frames, 30u);
  EXPECT_EQ(back.replay.input, Sample().replay.input);
  // Comparing the whole JSON also covers written fields that the checks above do not name.
  EXPECT_EQ(back.ToJson(), Sample().ToJson());
}

TEST(RunRecordingTest, ARecordingThatCannotBeRePlayedHereSaysWhy) {
  struct Case {
    const char* what;
    void (*change)(nlohmann::json&);
    const char* says;
  };
  const Case cases[] = {
      {"another game version", [](nlohmann::json& j) { j["game"] = "0.0-old"; },
       "recorded by game version \"0.0-old\", but this server re-plays version"},
      {"another envelope", [](nlohmann::json& j) { j["format"] = 9; }, "unknown run recording format 9"},
      {"an old replay inside", [](nlohmann::json& j) { j["replay"]["version"] = 1; }, "replay: replay version 1"},
      {"no saved state", [](nlohmann::json& j) { j.erase("saved"); }, "missing \"saved\""},
      {"a shop save that is not text", [](nlohmann::json& j) { j["saved"]["BuySave"] = 3; }, "BuySave must be"},
      {"a best score past 32 bits", [](nlohmann::json& j) { j["saved"]["HighScore"] = 1LL << 40; }, "HighScore"},
      {"run 0", [](nlohmann::json& j) { j["run"] = 0; }, "run must be"},
      {"not an object", [](nlohmann::json& j) { j = nlohmann::json::array(); }, "missing \"format\""},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps one change from leaking into the next. The best score of
    // 1LL << 40, for example, is 1099511627776, far past the 32-bit limit of 2147483647, and must
    // be the only thing wrong.
    nlohmann::json json = Sample().ToJson();
    c.change(json);
    const auto parsed = RunRecording::Parse(json);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.what;
    // The phrase may stand anywhere in the reason, so a case can name just the field.
    EXPECT_NE(std::get<std::string>(parsed).find(c.says), std::string::npos)
        << c.what << ": " << std::get<std::string>(parsed);
  }
}

}  // namespace
