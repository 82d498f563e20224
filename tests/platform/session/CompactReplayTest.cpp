/*
 * Round-trips one sample replay through the compact byte layout, in memory and through a file,
 * then damages it to see that reading refuses it. Equality is judged by comparing the JSON of both
 * sides, so the compact layout is held to carry whatever the JSON does. Refusals come back as the
 * string half of a variant, and the tests match their words.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <variant>

#include "platform/session/PlayableFile.hpp"
#include "platform/session/Replay.hpp"
#include "platform/session/ReplayFile.hpp"

namespace {

using platform::session::CommandEvent;
using platform::session::PointerEvent;
using platform::session::Replay;

// The values sit at edges: a seed above 2^63, pointer 9 and position 1e6 as the largest accepted,
// and a last event on frame 400, the frame count itself. The refusal cases rely on entries 0 and 4
// being pointer events, since std::get throws on a command.
Replay Sample() {
  Replay replay;
  replay.options.seed = (uint64_t{1} << 63) + 5;
  replay.options.ads = platform::session::SessionOptions::Ads::Skip;
  replay.options.frameTimes = {0.016f, 0.02f};
  replay.frames = 400;
  replay.input = {
      PointerEvent{1, PointerEvent::Kind::Down, 0, {1.5f, -2.25f}}, CommandEvent{2, CommandEvent::Kind::ChangeRole},
      PointerEvent{2, PointerEvent::Kind::Move, 9, {1e6f, 2.25f}}, CommandEvent{300, CommandEvent::Kind::CloseAd},
      PointerEvent{400, PointerEvent::Kind::Up, 1, {3.0f, 4.0f}}};
  return replay;
}

// An empty result means the bytes were accepted, so a test expecting a refusal must compare
// against "".
std::string Refusal(const std::string& bytes) {
  const auto read = Replay::FromCompact(bytes);
  return std::holds_alternative<std::string>(read) ? std::get<std::string>(read) : "";
}

TEST(CompactReplayTest, AReplayReadsBackTheSameFromEitherLayout) {
  // With the list cleared the single frame time counts, which covers the other way of giving frame
  // times.
  Replay single = Sample();
  single.options.frameTimes.clear();
  single.options.frameTime = 0.01f;
  for (const Replay& replay : {Sample(), single}) {
    const auto back = Replay::FromCompact(replay.Compact());
    ASSERT_TRUE(std::holds_alternative<Replay>(back)) << std::get<std::string>(back);
    EXPECT_EQ(std::get<Replay>(back).ToJson(), replay.ToJson());
  }
  const auto file = std::filesystem::temp_directory_path() / ("compact-replay-" + std::to_string(getpid()));
  ASSERT_TRUE(WriteReplayFile(file, Sample(), platform::session::ReplayLayout::kCompact));
  const auto read = platform::session::ReadReplayFile(file);
  // flipstep-sim replay and flipstep-film read it as a playable file.
  const auto playable = platform::session::ReadPlayableFile(file);
  // Removed before the assertions, because a failing ASSERT returns at once and would leave the
  // file behind.
  std::filesystem::remove(file);
  ASSERT_TRUE(std::holds_alternative<Replay>(read)) << std::get<std::string>(read);
  EXPECT_EQ(std::get<Replay>(read).ToJson(), Sample().ToJson());
  ASSERT_TRUE(std::holds_alternative<platform::session::PlayableFile>(playable)) << std::get<std::string>(playable);
  EXPECT_EQ(std::get<platform::session::PlayableFile>(playable).replay.ToJson(), Sample().ToJson());
}

TEST(CompactReplayTest, AFileCutShortOrOutOfRangeIsRefusedWithItsReason) {
  const std::string whole = Sample().Compact();
  // Tries each proper prefix, from no bytes to one short of the whole, so a cut inside a field is
  // covered as well as one between events.
  for (size_t size = 0; size < whole.size(); ++size) {
    EXPECT_NE(Refusal(whole.substr(0, size)), "") << "cut to " << size << " bytes";
  }
  struct Case {
    const char* what;
    void (*change)(Replay&);
    const char* says;
  };
  const Case cases[] = {
      {"a pointer past 9", [](Replay& r) { std::get<PointerEvent>(r.input[0]).pointer = 10; },
       "pointer is out of range"},
      {"input past the last frame", [](Replay& r) { r.frames = 399; }, "an input's frame is out of range"},
      {"a frame time of 0", [](Replay& r) { r.options.frameTimes[1] = 0.0f; }, "a frame time must lie in (0, 1] s"},
      {"a position off any screen", [](Replay& r) { std::get<PointerEvent>(r.input[4]).position.x = 2e6f; },
       "within a million pixels"},
      {"no runs", [](Replay& r) { r.options.runs = 0; }, "runs is out of range"},
  };
  for (const Case& c : cases) {
    Replay replay = Sample();
    c.change(replay);
    // Compact writes the bad value without complaint and the refusal comes on reading. With frames
    // at 399, for example, the event on frame 400 is the one refused.
    EXPECT_NE(Refusal(replay.Compact()).find(c.says), std::string::npos) << c.what << ": " << Refusal(replay.Compact());
  }
  EXPECT_EQ(Refusal(whole + '\0'), "the file goes on past its last input");
  std::string otherVersion = whole;
  // The byte right after the magic holds the version.
  otherVersion[Replay::kCompactMagic.size()] = 1;
  EXPECT_EQ(Refusal(otherVersion), "unknown replay version 1");
}

}  // namespace
