#include "platform/headless/BotSitting.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/RectLayout.hpp"
#include "game/core/GameManager.hpp"
#include "game/track/CreateMap.hpp"
#include "game/ui/UIStart.hpp"
#include "platform/headless/HeadlessSession.hpp"

namespace {

using platform::session::RunRecording;
using platform::session::RunSummary;
using platform::session::Sitting;
using platform::session::Ticket;

// The trace of a sitting, cut into the traces of its sessions: each session's first frame is 1.
std::vector<std::string> SessionTraces(const std::string& trace) {
  std::vector<std::string> sessions;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    if (nlohmann::json::parse(line).value("f", 0) == 1 || sessions.empty()) sessions.emplace_back();
    sessions.back() += line + "\n";
  }
  return sessions;
}

std::string TraceOfRePlay(const RunRecording& recording) {
  std::ostringstream trace;
  auto headless =
      platform::headless::HeadlessSession::Create(recording.replay.options, &trace, false, recording.savedState);
  EXPECT_TRUE(headless);
  if (headless) headless->Run([](const RunSummary&) {}, &recording.replay.input);
  return trace.str();
}

// What the sitting's runs were like as each reached its game over.
struct Ended {
  RunSummary summary;
  int32_t wallDeactive = 0;
};

// A tap on a control of the session under way, spread over two frames as a finger makes it.
class Taps {
 public:
  void On(Sitting& sitting, const engine::Component& control) {
    const auto rect =
        control.gameObject().GetComponent<engine::RectLayout>()->ScreenRect(sitting.game().scene().screen());
    const engine::Vector2 centre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    const uint64_t frame = sitting.game().frames() + 1;
    sitting.Queue(platform::session::PointerEvent{frame, platform::session::PointerEvent::Kind::Down, 0, centre});
    up_ = centre;
  }
  // Lifts the finger that went down the frame before.
  void Lift(Sitting& sitting) {
    if (!up_) return;
    const uint64_t frame = sitting.game().frames() + 1;
    sitting.Queue(platform::session::PointerEvent{frame, platform::session::PointerEvent::Kind::Up, 0, *up_});
    up_.reset();
  }

 private:
  std::optional<engine::Vector2> up_;
};

// Five ranked runs, each taking the second chance; the bot plays each a little further than the
// last, so each sets a new best; after the fourth the player buys a character. The fifth run, sent
// alone, re-plays to its own trace lines exactly as the sitting played them.
TEST(BotSittingTest, ARankedRunReplayedAloneGivesItsOwnTraceLinesWhateverCameBefore) {
  // Run 4's seed leaves its track with the last gap open (wallDeactive 1) at the game over.
  const uint64_t seeds[] = {11, 12, 13, 16, 15};
  std::vector<RunRecording> sent;
  std::vector<Ended> ended;
  std::ostringstream trace;
  Sitting* under = nullptr;
  int shopping = 0;  // frames into the purchase after the fourth run
  Taps taps;
  platform::headless::BotSitting sitting{
      .options = {.runs = 5, .maxFrames = 200'000},
      .start = {.diamond = 120},
      .takeTicket =
          [&] {
            const uint64_t seed = seeds[sent.size()];
            return std::optional<Ticket>(Ticket{.id = "t" + std::to_string(seed), .seed = seed, .rules = {}});
          },
      .submit = [&](RunRecording recording, int) { sent.push_back(std::move(recording)); },
      .stopAtScore = [](int run) { return int64_t{8} + 6 * run; },
      .trace = &trace,
      .beforeFrame =
          [&](Sitting& s) {
            under = &s;
            const content::MainScene& main = s.game().main();
            taps.Lift(s);
            if (s.finishedRuns() != 4 || shopping > 120) return false;
            // Home to the title, where the shop is: the pilot's restart would go straight on.
            if (shopping == 0 && main.homeButton->IsInteractable()) {
              taps.On(s, *main.homeButton);
              return true;
            }
            if (shopping == 0 && !(main.playButton->IsInteractable() && main.uiStart->startGame->activeSelf())) {
              return false;
            }
            if (shopping == 0) taps.On(s, *main.shopButton);
            if (shopping == 40) taps.On(s, *main.shopSlotButtons[1]);
            if (shopping == 80) taps.On(s, *main.shopCloseButton);
            ++shopping;
            return true;
          }};
  ASSERT_TRUE(sitting.Play([&](const RunSummary& summary) {
    ended.push_back({summary, under ? under->game().main().createMap->wallDeactive : 0});
  }));
  ASSERT_EQ(ended.size(), 5u);
  ASSERT_EQ(sent.size(), 5u);
  for (const Ended& run : ended) {
    std::cout << "run " << run.summary.run << ": score " << run.summary.score << ", second chance "
              << run.summary.secondChance << ", wallDeactive " << run.wallDeactive << "\n";
  }
  const Ended& fourth = ended[3];
  EXPECT_EQ(fourth.wallDeactive, 1) << "the track's last gap is left open at the end of run 4";
  EXPECT_TRUE(fourth.summary.secondChance) << "run 4 used the advertisement";
  EXPECT_GT(fourth.summary.score, ended[2].summary.score) << "run 4 set a new best";
  EXPECT_NE(sent[4].savedState.buySave, sent[3].savedState.buySave) << "a purchase came between runs 4 and 5";
  EXPECT_EQ(sent[4].savedState.highScore, fourth.summary.score);

  const std::vector<std::string> sessions = SessionTraces(trace.str());
  ASSERT_EQ(sessions.size(), 6u) << "the title's session, then one per ranked run";
  EXPECT_EQ(TraceOfRePlay(sent[4]), sessions[5]);
  for (const RunRecording& recording : sent) {
    ASSERT_FALSE(recording.replay.input.empty());
    EXPECT_EQ(platform::session::FrameOf(recording.replay.input.front()), 1u) << "nothing before the run's press";
  }
}

// A window may change size between the launch and a ranked run: the run's session is built at
// the size the screen has as play is pressed, and its recording says so.
TEST(SittingTest, ARankedRunIsPlayedAtTheScreenSizeOfItsPress) {
  Sitting sitting(
      Sitting::Settings{.session = {},
                        .takeTicket = [] { return std::optional<Ticket>(Ticket{.id = "t", .seed = 9, .rules = {}}); },
                        .submit = {}});
  sitting.game().scene().screen() = {600, 1000};
  Taps taps;
  for (int frame = 0; frame < 120 && !sitting.ticket(); ++frame) {
    const content::MainScene& main = sitting.game().main();
    if (frame == 10) taps.On(sitting, *main.playButton);
    if (frame == 11) taps.Lift(sitting);
    sitting.Step(platform::session::SessionOptions::kFrameTime);
  }
  ASSERT_TRUE(sitting.ticket()) << "play was pressed";
  EXPECT_EQ(sitting.game().scene().screen().width, 600);
  EXPECT_EQ(sitting.game().Recording().options.screenWidth, 600);
  EXPECT_EQ(sitting.game().Recording().options.screenHeight, 1000);
}

}  // namespace
