#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "ClientSettings.hpp"
#include "OnlineFixture.hpp"
#include "engine/ui/RectLayout.hpp"
#include "game/ui/UIStart.hpp"
#include "platform/desktop/DesktopGame.hpp"
#include "platform/online/OnlineClient.hpp"
#include "platform/session/Outbox.hpp"
#include "support/ScopedEnvironment.hpp"

namespace online_test {
namespace {

engine::Vector2 Centre(const engine::Rect& rect) { return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f}; }

// The desktop game off-screen (SDL's dummy drivers) on a real client of the server, a display
// frame of game time at a time; while it waits on the server, real time passes too.
class DesktopDailyTest : public OnlineTest {
 protected:
  // A launch of the game on the player's data; false when there is no off-screen window.
  bool Launch() {
    game.reset();  // the launch before lets go of the data folder first
    auto client = std::make_unique<platform::online::OnlineClient>(ClientSettings(port(), data, "Daily"));
    online = client.get();
    desktop::DesktopOptions options;
    options.seed = 5;
    options.ads = platform::session::SessionOptions::Ads::Never;
    options.dataFolder = data;
    game = desktop::DesktopGame::Create(options, std::move(client));
    return game != nullptr;
  }
  bool Frame() {
    now += 1.0 / 60.0;
    return game->RunFrame(now);
  }
  bool Until(const std::function<bool()>& done, bool waitingOnServer = false) {
    for (int frame = 0; frame < 60 * 120 && !done(); ++frame) {
      if (!Frame()) return false;
      if (waitingOnServer) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  }
  void Click(engine::Vector2 at) {
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event event{};
      event.type = type;
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = static_cast<Sint32>(at.x);
      event.button.y = static_cast<Sint32>(at.y);
      ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
      ASSERT_TRUE(Frame());
    }
  }
  // From the title's DAILY to the run's game over; the toast the press gave.
  void PressDaily() { Click(Centre(desktop::ReferenceAreaOn(desktop::kDailyControl, game->scene().screen()))); }
  std::string PlayDaily() {
    PressDaily();
    std::string toast;
    const bool started = Until(
        [&] {
          toast = game->overlay().toast.empty() ? toast : game->overlay().toast;
          return game->main().tutorialStartButton->IsInteractable();
        },
        true);
    EXPECT_TRUE(started) << "the daily run began";
    const engine::Rect start =
        game->main().tutorialStartButton->gameObject().GetComponent<engine::RectLayout>()->ScreenRect(
            game->scene().screen());
    Click(Centre(start));  // left alone, the figure runs into a gap
    EXPECT_TRUE(Until([&] { return game->main().restartButton->IsInteractable(); })) << "the run ended";
    EXPECT_TRUE(online->WaitUntilDelivered(std::chrono::seconds(60)));
    return toast;
  }

  ScopedEnvironment video{"SDL_VIDEODRIVER", "dummy"};
  ScopedEnvironment sound{"SDL_AUDIODRIVER", "dummy"};
  std::filesystem::path data = folder.path() / "player";
  platform::online::OnlineClient* online = nullptr;
  std::unique_ptr<desktop::DesktopGame> game;
  double now = 0.0;
};

// The day's first attempt is ranked on the daily board only, even after a press the server was
// away for; a later launch's attempt that day is practice: it plays on the day's seed but is never sent.
TEST_F(DesktopDailyTest, TheFirstDailyRunIsRankedAndALaterOneIsPracticeAndNotSent) {
  StartServer();
  std::filesystem::create_directories(data);
  if (!Launch()) GTEST_SKIP() << "no off-screen window";
  ASSERT_TRUE(Until([&] { return game->overlay().dailyControl == "DAILY"; }, true)) << game->overlay().dailyControl;

  // Pressed while the server is away: the control says so, and the day's attempt is not spent.
  server->Stop();
  PressDaily();
  ASSERT_TRUE(Until([&] { return game->overlay().dailyControl == "DAILY - OFFLINE"; }, true))
      << game->overlay().dailyControl;
  EXPECT_TRUE(game->main().uiStart->startGame->activeSelf()) << "no run began";
  server = std::make_unique<Server>(folder.path(), database.url(), std::vector<std::string>{}, server->port());

  EXPECT_EQ(PlayDaily(), "DAILY RUN - RANKED");
  ASSERT_EQ(Rows("runs"), 1) << "the ranked attempt was sent";
  const auto boards = online->Boards();
  ASSERT_EQ(boards.daily.size(), 1u);
  EXPECT_TRUE(boards.daily[0].mine);
  EXPECT_EQ(boards.dailyRank, 1);
  EXPECT_TRUE(boards.top.empty()) << "the daily seed is everyone's: it ranks on its day's board only";

  ASSERT_TRUE(Launch());
  ASSERT_TRUE(Until([&] { return game->overlay().dailyControl == "DAILY #1"; }, true)) << game->overlay().dailyControl;
  EXPECT_EQ(PlayDaily(), "DAILY PRACTICE - NOT RANKED");
  EXPECT_EQ(Rows("runs"), 1) << "a practice run is not sent";
  EXPECT_TRUE(platform::session::Outbox(data).Waiting(0).empty());
  EXPECT_EQ(online->Boards().noticeWords, "") << "nor refused";
}

}  // namespace
}  // namespace online_test
