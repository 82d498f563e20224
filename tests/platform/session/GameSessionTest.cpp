#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log/Log.hpp"
#include "engine/ui/RectLayout.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/IPlayerCommand.hpp"
#include "game/player/PlayerController.hpp"
#include "game/ui/UIStart.hpp"
#include "platform/session/GameSession.hpp"
#include "support/SceneTest.hpp"

namespace {

using platform::session::CommandEvent;
using platform::session::GameSession;
using platform::session::PointerEvent;

constexpr float kFrame = platform::session::SessionOptions::kFrameTime;

engine::Vector2 CentreOf(const engine::Component& control, const engine::Screen& screen) {
  const auto rect = control.gameObject().GetComponent<engine::RectLayout>()->ScreenRect(screen);
  return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
}

class GameSessionTest : public testing_support::SceneTest {
 protected:
  GameSession session{{.options = {.ads = platform::session::SessionOptions::Ads::Never}, .record = true}};
  const content::MainScene& main = session.main();

  void Press(const engine::Component& control) {
    const engine::Vector2 at = CentreOf(control, session.scene().screen());
    session.Queue(PointerEvent{0, PointerEvent::Kind::Down, 0, at});
    session.Queue(PointerEvent{0, PointerEvent::Kind::Up, 0, at});
  }
  template <class Condition>
  bool StepUntil(Condition done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) session.Step(kFrame);
    return done();
  }
};

// Down and up on play within the very first frame: the title's components have had their first
// frame before the press reaches them.
TEST_F(GameSessionTest, APressOfPlayInTheFirstFramePlays) {
  Press(*main.playButton);
  session.Step(kFrame);
  EXPECT_TRUE(main.uiStart->isGoAnimate);
  const auto recorded = session.Recording().input;
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_EQ(platform::session::FrameOf(recorded[0]), 1u) << "stamped with the frame that dispatched it";
  EXPECT_EQ(platform::session::FrameOf(recorded[1]), 1u);
}

// A path from the environment may hold any bytes; the trace writes them as U+FFFD and goes on.
TEST(GameSessionTraceTest, ALogLineThatIsNotUtf8IsWrittenReplaced) {
  std::ostringstream trace;
  GameSession::Settings settings;
  settings.trace = &trace;
  GameSession session(settings);
  session.scene().log().Warning("Saved to /tmp/\xff\xfeplayer");
  session.Step(kFrame);
  session.Step(kFrame);

  const std::string written = trace.str();
  std::istringstream lines(written);
  std::string first;
  ASSERT_TRUE(std::getline(lines, first));
  const auto frame = nlohmann::json::parse(first);
  EXPECT_EQ(frame["f"], 1);
  EXPECT_NE(std::find(frame["events"].begin(), frame["events"].end(), "log:Saved to /tmp/\uFFFD\uFFFDplayer"),
            frame["events"].end());
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 2);
}

// A move started by input takes its first step in the input's own frame and lands in the 8th
// frame counting that one, as a move started anywhere else in a frame does.
TEST_F(GameSessionTest, AMoveFromACommandStepsInItsOwnFrameAndLandsInTheEighth) {
  session.Step(kFrame);
  Press(*main.playButton);
  ASSERT_TRUE(StepUntil([&] { return main.tutorialStartButton->IsInteractable(); }, 120));
  Press(*main.tutorialStartButton);
  const game::PlayerController& figure = *main.playerController;
  ASSERT_TRUE(StepUntil([&] { return main.gameManager->isPlay && figure.transform().position().x > -7.5f; }, 300));
  const engine::GameObject* square = figure.buttonDown->ObjectBelow(figure, -1);
  ASSERT_NE(square, nullptr);
  const float start = square->transform().position().y;

  session.Queue(CommandEvent{0, CommandEvent::Kind::MoveDown});
  std::vector<float> heights;
  for (int frame = 0; frame < 9; ++frame) {
    session.Step(kFrame);
    heights.push_back(square->transform().position().y);
  }
  EXPECT_NEAR(heights[0], start - 5.0f / 60.0f, 1e-4f) << "one step of speed 5 at 60 frames a second";
  EXPECT_GT(heights[6], start - 0.61f + 1e-4f) << "not there before the 8th frame";
  EXPECT_FLOAT_EQ(heights[7], start - 0.61f);
  EXPECT_FLOAT_EQ(heights[8], start - 0.61f);
}

}  // namespace
