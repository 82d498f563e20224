/*
 * Checks replays as JSON text and as something a session can play. The first tests write a replay,
 * parse it back and feed in texts with one thing wrong, expecting either a Replay or a reason from
 * the parser. The later ones run headless sessions: a bot playing on a fixed seed, a command
 * replayed on a chosen frame, and a recorded session whose replay must give the same trace line
 * for line. The recording goes through JSON on its way to the second session, so the text format
 * is tested along with the playback.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>

#include "engine/audio/AudioOut.hpp"
#include "platform/headless/HeadlessSession.hpp"
#include "platform/session/Replay.hpp"
#include "support/SceneTest.hpp"

namespace {

// The smallest change to this text makes most of the refusal cases below, so its spelling matters:
// they look for pieces such as "frame":6 exactly as written, without spaces.
std::string Valid() {
  return R"({"version":3,"seed":7,"runs":1,"ads":"never","screen":{"width":1080,"height":1920},"frames":10,
             "frameTime":0.016666668,"input":[{"frame":2,"kind":"down","pointer":0,"x":540,"y":1100},
                                              {"frame":3,"command":"move-up"},
                                              {"frame":3,"kind":"up","pointer":0,"x":540,"y":1100},
                                              {"frame":6,"command":"close-ad"}]})";
}

TEST(ReplayTest, AWrittenReplayReadsBackTheSame) {
  platform::session::Replay replay;
  replay.options.seed = 99;
  replay.options.ads = platform::session::SessionOptions::Ads::Skip;
  replay.options.frameTimes = {0.016f, 0.02f};
  // Equal to the frame of the last command, so the upper bound is shown to be inclusive.
  replay.frames = 5;
  // Commands and pointer events keep the order they came in, within a frame too.
  replay.input = {platform::session::PointerEvent{1, platform::session::PointerEvent::Kind::Down, 0, {1.5f, 2.25f}},
                  platform::session::CommandEvent{2, platform::session::CommandEvent::Kind::ChangeRole},
                  platform::session::PointerEvent{2, platform::session::PointerEvent::Kind::Move, 0, {2.0f, 2.25f}},
                  platform::session::CommandEvent{2, platform::session::CommandEvent::Kind::ToggleSound},
                  platform::session::PointerEvent{4, platform::session::PointerEvent::Kind::Up, 1, {3.0f, 4.0f}},
                  platform::session::CommandEvent{5, platform::session::CommandEvent::Kind::MoveDown}};
  const auto parsed = platform::session::Replay::Parse(replay.ToJson().dump());
  // The message after << is evaluated only when the assertion fails, which is when the variant
  // does hold a string; otherwise std::get would throw.
  ASSERT_TRUE(std::holds_alternative<platform::session::Replay>(parsed)) << std::get<std::string>(parsed);
  const auto& back = std::get<platform::session::Replay>(parsed);
  EXPECT_EQ(back.options.seed, 99u);
  EXPECT_EQ(back.options.ads, platform::session::SessionOptions::Ads::Skip);
  EXPECT_EQ(back.options.frameTimes, replay.options.frameTimes);
  EXPECT_EQ(back.frames, 5u);
  EXPECT_EQ(back.input, replay.input);
}

TEST(ReplayTest, ImpossibleFilesAreRefusedWithAReason) {
  struct Case {
    std::string text;
    std::string reason;
  };
  // Replaces the first occurrence only. A piece that is not in the text makes find return npos and
  // replace throw, so a case that no longer matches Valid fails loudly instead of testing the
  // unchanged text.
  const auto with = [](const std::string& from, const std::string& to) {
    std::string text = Valid();
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // Each text is refused for a single reason where possible, since reading reports one. Turning
  // frame 6 into 1 stays within the 10 frames but follows an event on frame 3, so it breaks the
  // order; turning it into 11 keeps the order and breaks the range.
  const Case cases[] = {
      {"not json at all", "not valid JSON"},
      {"[1,2,3]", "missing \"version\""},
      {with("\"version\":3", "\"version\":4"), "unknown replay version 4"},
      {with("\"version\":3", "\"version\":1"), "replay version 1 was recorded by an older build"},
      {with("\"version\":3", "\"version\":2"), "replay version 2 was recorded by an older build"},
      {with("\"seed\":7", "\"seed\":-7"), "seed is out of range"},
      {with("\"width\":1080", "\"width\":0"), "screen width is out of range"},
      {with("\"frames\":10", "\"frames\":1.5"), "frames must be a whole number"},
      {with("\"frameTime\":0.016666668", "\"frameTime\":0"), "a frame time must lie in (0, 1] s"},
      {with("\"frameTime\":0.016666668", "\"frameTime\":[]"), "frameTime must not be an empty list"},
      {with("\"frame\":2", "\"frame\":11"), "an event's frame is out of range"},
      {with("\"frame\":6", "\"frame\":1"), "input must be in frame order"},
      {with("\"kind\":\"up\"", "\"kind\":\"hover\""), "an event's kind must be \"down\", \"move\" or \"up\""},
      {with("\"ads\":\"never\"", "\"ads\":\"sometimes\""), "ads must be \"ready\", \"never\" or \"skip\""},
      {with("\"ads\":\"never\"", "\"ads\":3"), "a value has the wrong type"},
      {with("\"move-up\"", "\"jump\""), "unknown command \"jump\""},
      {with("\"frame\":6", "\"frame\":11"), "a command's frame is out of range"},
      {with("\"input\":[", "\"input\":\"none\",\"was\":["), "input must be a list"},
      // The input is read as the text is parsed, before the frame count is known: an event past
      // the count still comes before a later one that cannot be read, wherever the count stands.
      {R"({"version":3,"seed":7,"runs":1,"ads":"never","screen":{"width":1080,"height":1920},"frames":10,
          "frameTime":0.016666668,"input":[{"frame":11,"kind":"down","pointer":0,"x":540,"y":1100},
                                           {"frame":12,"kind":"hover","pointer":0,"x":540,"y":1100}]})",
       "an event's frame is out of range"},
      {R"({"version":3,"seed":7,"runs":1,"ads":"never","screen":{"width":1080,"height":1920},
          "input":[{"frame":2,"kind":"down","pointer":0,"x":540,"y":1100},{"frame":3,"command":"move-up"}],
          "frameTime":0.016666668,"frames":2})",
       "a command's frame is out of range"},
  };
  for (const Case& c : cases) {
    const auto parsed = platform::session::Replay::Parse(c.text);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.text;
    // Only the start is compared, so a reason may go on with further detail after the expected
    // words.
    EXPECT_EQ(std::get<std::string>(parsed).substr(0, c.reason.size()), c.reason) << c.text;
  }
  // The unchanged text must be accepted, or the refusals above could stem from something other
  // than their own change.
  EXPECT_TRUE(std::holds_alternative<platform::session::Replay>(platform::session::Replay::Parse(Valid())));
}

using SessionTest = testing_support::SceneTest;

// A minute of play takes the run well past the speed at which the figure outruns its own moves.
TEST_F(SessionTest, ABotKeepsItsFirstLifeForAMinuteOnAFixedSeed) {
  platform::session::SessionOptions options;
  options.seed = 3;
  options.bot = true;
  // 3600 frames, a minute at 60 frames a second.
  options.maxFrames = 60 * 60;
  const auto session = platform::headless::HeadlessSession::Create(options);
  platform::session::RunSummary last;
  // Each summary overwrites the one before, so the checks see the last one reported.
  session->Run([&](const platform::session::RunSummary& summary) { last = summary; });
  EXPECT_GT(last.score, 120);
  EXPECT_EQ(last.death, "none");
  EXPECT_FALSE(last.secondChance);
}

TEST_F(SessionTest, AReplayedCommandActsInsideItsFrame) {
  platform::session::SessionOptions options;
  // The command falls on the last frame, so there is no later frame in which a delayed effect
  // could still show up and pass.
  options.maxFrames = 6;
  const std::vector<platform::session::InputEvent> input = {
      platform::session::CommandEvent{6, platform::session::CommandEvent::Kind::ToggleSound}};
  // The ports go into Create before the game exists, so draw captures this pointer by reference
  // and it is filled in before Run. A draw while it is still null would crash.
  platform::session::GameSession* game = nullptr;
  // Starts as true so that the check fails if draw never sees frame 5, rather than passing without
  // having looked.
  bool offBeforeItsFrame = true;
  engine::PlatformPorts ports;
  ports.draw = [&] {
    // Frame 5 is the one just before the command's, where the sound must still be on.
    if (game->scene().frameCount() == 5) offBeforeItsFrame = !game->main().soundToggle->isOn();
  };
  const auto session = platform::headless::HeadlessSession::Create(options, nullptr, false, {}, ports);
  game = &session->game();
  engine::Scene& played = game->scene();
  const content::MainScene& main = game->main();
  session->Run([](const platform::session::RunSummary&) {}, &input);
  EXPECT_FALSE(offBeforeItsFrame);
  EXPECT_FALSE(main.soundToggle->isOn());
  EXPECT_EQ(played.audio().masterVolume(), 0.0f);
}

// Bit for bit means the whole trace text is compared, with no tolerance for numbers that drift.
TEST_F(SessionTest, ARecordedSessionPlaysBackToTheSameTraceBitForBit) {
  platform::session::SessionOptions options;
  options.seed = 11;
  options.bot = true;
  options.runs = 2;
  options.maxFrames = 4000;
  std::ostringstream recorded;
  platform::session::Replay replay;
  {
    const auto session = platform::headless::HeadlessSession::Create(options, &recorded, true);
    session->Run([](const platform::session::RunSummary&) {});
    // Taken by value while the session is alive; the block then ends it, so the replay starts with
    // the recording session gone.
    replay = session->game().Recording();
  }
  const auto parsed = platform::session::Replay::Parse(replay.ToJson().dump());
  ASSERT_TRUE(std::holds_alternative<platform::session::Replay>(parsed));
  const auto& back = std::get<platform::session::Replay>(parsed);
  std::ostringstream replayed;
  // Options and input both come from the parsed text, not from the originals, so a value lost or
  // rounded in the JSON would show up as a differing trace.
  const auto session = platform::headless::HeadlessSession::Create(back.options, &replayed);
  session->Run([](const platform::session::RunSummary&) {}, &back.input);
  std::istringstream a(recorded.str()), b(replayed.str());
  std::string lineA, lineB;
  int frames = 0;
  // Walks the recorded trace and demands an equal line from the replayed one each time. The
  // counter rises after a match, which is why a mismatch is reported at frames + 1.
  while (std::getline(a, lineA)) {
    ASSERT_TRUE(std::getline(b, lineB)) << "the replay stopped after frame " << frames;
    ASSERT_EQ(lineA, lineB) << "first difference at frame " << frames + 1;
    ++frames;
  }
  // The loop ends with the recorded trace, so extra lines in the replayed one would go unnoticed
  // without this.
  EXPECT_FALSE(std::getline(b, lineB)) << "the replay ran longer";
  // Two empty or very short traces would also match, so the session must have played for a good
  // while to count.
  EXPECT_GT(frames, 1000);
}

}  // namespace
