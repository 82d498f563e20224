/*
 * Films a recorded bot run and checks which frames are taken, that their pixels do not depend on
 * what was drawn before, and that the encoded film is the same each time. One replay is recorded
 * for the whole suite and shared by the tests, which only read it. Film draws a cut of it into a
 * list of frames, and the last test feeds these to the APNG encoder.
 */
#include "platform/film/ReplayFilm.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ApngReader.hpp"
#include "FilmBytes.hpp"
#include "platform/desktop/OffscreenRenderer.hpp"
#include "platform/film/ApngEncoder.hpp"
#include "platform/headless/HeadlessSession.hpp"

namespace {

using platform::film::FilmCut;
using platform::film::FilmFrame;

// A bot's run from the title, recorded: it swipes in frame 60 and jumps in frame 160.
platform::session::Replay BotReplay() {
  platform::session::SessionOptions options;
  options.seed = 15;
  options.bot = true;
  options.maxFrames = 200;
  auto session = platform::headless::HeadlessSession::Create(options, nullptr, true);
  // Without a session the replay is empty, which the check for 200 frames in the first test
  // reports.
  if (!session) return {};
  session->Run([](const platform::session::RunSummary&) {});
  return session->game().Recording();
}

class ReplayFilmTest : public testing::Test {
 protected:
  // The run is played once, since a new recording for each test would add time and change nothing.
  static void SetUpTestSuite() { replay = new platform::session::Replay(BotReplay()); }
  static void TearDownTestSuite() { delete replay; }

  // The frames the cut takes, drawn at 135 x 240; skips the test where SDL cannot draw.
  std::vector<FilmFrame> Film(FilmCut cut) {
    std::vector<FilmFrame> frames;
    const auto failed = platform::film::FilmReplay(*replay, {135, 240, cut, testing_support::kFontFile},
                                                   [&](const FilmFrame& frame) { frames.push_back(frame); });
    // Only the reason is stored here: GTEST_SKIP returns from the function it stands in, so each
    // test must look at skipped after its first call and skip by itself.
    if (failed) skipped = *failed;
    return frames;
  }

  static platform::session::Replay* replay;
  std::string skipped;
};

platform::session::Replay* ReplayFilmTest::replay = nullptr;

TEST_F(ReplayFilmTest, TakesTheFramesOfTheCutEachDrawnAtTheSizeAskedFor) {
  ASSERT_EQ(replay->frames, 200u);
  // Both ends belong to the cut: 140, 150 and so on to 190 make (190 - 140) / 10 + 1 = 6 frames.
  const std::vector<FilmFrame> frames = Film({.from = 140, .to = 190, .every = 10});
  if (!skipped.empty()) GTEST_SKIP() << "no off-screen SDL renderer: " << skipped;
  ASSERT_EQ(frames.size(), 6u);
  for (size_t i = 0; i < frames.size(); ++i) {
    const FilmFrame& frame = frames[i];
    EXPECT_EQ(frame.frame, 140 + 10 * i);
    EXPECT_EQ(frame.picture.width, 135);
    EXPECT_EQ(frame.picture.height, 240);
    EXPECT_NEAR(frame.seconds, 10.0 / 60.0, 1e-6);
    EXPECT_GT(testing_support::DistinctColours(frame.picture), 50u) << "frame " << frame.frame << " is not blank";
  }
  EXPECT_NE(frames.front().picture.rgba, frames.back().picture.rgba) << "the run moves";
}

// A frame looks the same however many frames were drawn before it: the drawing follows the
// game's frames, not the clock nor its own history, so a film is the same on any machine.
TEST_F(ReplayFilmTest, AFrameIsDrawnTheSameWhateverWasDrawnBeforeIt) {
  // The sparse cut takes 150, 165 and 180. The dense one below starts at 100 and draws every
  // frame, so the same three come after a quite different history.
  const std::vector<FilmFrame> sparse = Film({.from = 150, .to = 180, .every = 15});
  if (!skipped.empty()) GTEST_SKIP() << "no off-screen SDL renderer: " << skipped;
  const std::vector<FilmFrame> again = Film({.from = 150, .to = 180, .every = 15});
  std::map<uint64_t, const engine::Picture*> dense;
  const std::vector<FilmFrame> every = Film({.from = 100, .to = 180, .every = 1});
  // The map points into the pictures of every, which must stay alive and unchanged while dense is
  // used.
  for (const FilmFrame& frame : every) dense[frame.frame] = &frame.picture;
  ASSERT_EQ(sparse.size(), 3u);
  ASSERT_EQ(again.size(), 3u);
  for (size_t i = 0; i < sparse.size(); ++i) {
    EXPECT_EQ(sparse[i].picture.rgba, again[i].picture.rgba) << "frame " << sparse[i].frame;
    // This has to stop the test before the lookup below, because operator[] would insert a null
    // pointer for a missing frame.
    ASSERT_TRUE(dense.count(sparse[i].frame));
    EXPECT_EQ(sparse[i].picture.rgba, dense[sparse[i].frame]->rgba) << "frame " << sparse[i].frame;
  }
}

TEST_F(ReplayFilmTest, TheAnimatedPictureShowsEachFilmedFrameAndIsTheSameEachTime) {
  std::string files[2];
  std::vector<FilmFrame> frames;
  // Filming and encoding are both repeated from the start, so a difference from either one shows
  // in the bytes.
  for (std::string& file : files) {
    frames = Film({.from = 150, .to = 195, .every = 3});
    if (!skipped.empty()) GTEST_SKIP() << "no off-screen SDL renderer: " << skipped;
    testing_support::FilmBytes out;
    platform::film::ApngEncoder encoder(out, 135, 240);
    for (const FilmFrame& frame : frames) ASSERT_TRUE(encoder.Add(frame.picture, frame.seconds));
    ASSERT_TRUE(encoder.Finish());
    file = out.bytes;
  }
  EXPECT_EQ(files[0], files[1]);
  std::string error;
  const auto apng = testing_support::ReadApng(files[0], &error);
  ASSERT_TRUE(apng) << error;
  // The encoder merges equal neighbours, so the counts match only if the picture changes at each
  // step of the cut.
  ASSERT_EQ(apng->frames.size(), frames.size()) << "every frame of a run differs from the one before";
  for (size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(apng->frames[i].picture.rgba, frames[i].picture.rgba) << "frame " << frames[i].frame;
    // Three game frames last 3 / 60 s, exactly 50 ms, so rounding never shifts a delay.
    EXPECT_EQ(apng->frames[i].delayNum, 50);
  }
}

}  // namespace
