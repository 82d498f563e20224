#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/headless/HeadlessSession.hpp"
#include "platform/session/ReplayFile.hpp"
#include "platform/session/ReplayWriter.hpp"
#include "support/SceneTest.hpp"

namespace {

using platform::session::CommandEvent;
using platform::session::InputEvent;
using platform::session::PointerEvent;
using platform::session::ReplayWriter;
using platform::session::SessionOptions;

std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Played {
  std::string file;
  uint64_t frames = 0;
  bool full = false;
};

// The session recorded as flipstep-sim records it, written as it plays (with a limit on the
// file's size), or kept in memory and written at its end.
Played Record(const SessionOptions& options, const std::vector<InputEvent>* script, const std::filesystem::path& path,
              std::optional<std::size_t> streamedUpTo) {
  const auto session = platform::headless::HeadlessSession::Create(options, nullptr, !streamedUpTo);
  std::optional<ReplayWriter> writer;
  if (streamedUpTo) session->game().RecordTo(writer.emplace(path, options, *streamedUpTo));
  session->Run([](const platform::session::RunSummary&) {}, script);
  const auto replay = session->game().Recording();
  EXPECT_TRUE(writer ? writer->Finish(replay) : platform::session::WriteReplayFile(path, replay));
  return {Contents(path), session->game().frames(), writer && writer->full()};
}

using ReplayWriterTest = testing_support::SceneTest;

// Written as it plays, a session's replay is the same file, byte for byte, as the one written
// from memory at its end.
TEST_F(ReplayWriterTest, AReplayWrittenAsItPlaysIsTheFileWrittenAtTheEnd) {
  const std::vector<InputEvent> script = {
      PointerEvent{2, PointerEvent::Kind::Down, 0, {540.3f, 1100.7f}}, CommandEvent{3, CommandEvent::Kind::MoveUp},
      PointerEvent{3, PointerEvent::Kind::Up, 0, {540.3f, 1100.7f}}, CommandEvent{3, CommandEvent::Kind::ToggleSound},
      CommandEvent{9, CommandEvent::Kind::CloseAd}};
  const std::vector<InputEvent> none;
  struct Case {
    const char* what;
    SessionOptions options;
    const std::vector<InputEvent>* script;
  };
  const Case cases[] = {
      {"the bot, three runs", {.seed = 4, .runs = 3, .bot = true, .maxFrames = 12'000}, nullptr},
      {"no bot, advertisements skipped, frames of 20 ms",
       {.seed = 9, .runs = 2, .ads = SessionOptions::Ads::Skip, .maxFrames = 6000, .frameTime = 0.02f},
       nullptr},
      {"commands among pointer events", {.seed = 2, .maxFrames = 12}, &script},
      {"no input at all", {.seed = 5, .maxFrames = 3}, &none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Played kept = Record(c.options, c.script, folder / "kept.json", std::nullopt);
    const Played streamed = Record(c.options, c.script, folder / "streamed.json", platform::session::kMaxReplayBytes);
    EXPECT_EQ(streamed.file, kept.file);
    EXPECT_FALSE(streamed.full);
  }
}

// A limit the session's input reaches ends the session at the last frame whose input fits: the
// file stays within it and is the replay of the frames played.
TEST_F(ReplayWriterTest, ASessionEndsAtTheLastFrameItsReplayHasRoomFor) {
  SessionOptions options{.seed = 6, .bot = true, .maxFrames = 12'000};
  for (const std::size_t limit : {std::size_t{2000}, std::size_t{20'000}}) {
    SCOPED_TRACE(limit);
    const Played streamed = Record(options, nullptr, folder / "streamed.json", limit);
    EXPECT_TRUE(streamed.full);
    EXPECT_LE(streamed.file.size(), limit);
    EXPECT_GT(streamed.file.size(), limit - 400) << "ended well before the limit";
    SessionOptions asFarAsPlayed = options;
    asFarAsPlayed.maxFrames = streamed.frames;
    EXPECT_EQ(streamed.file, Record(asFarAsPlayed, nullptr, folder / "kept.json", std::nullopt).file);
    EXPECT_TRUE(std::holds_alternative<platform::session::Replay>(platform::session::Replay::Parse(streamed.file)));
  }
}

}  // namespace
