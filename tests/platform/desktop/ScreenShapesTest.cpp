#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DrawnMainSceneTest.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/RectLayout.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/player/CameraController.hpp"
#include "game/player/PlayerController.hpp"
#include "game/track/CreateMap.hpp"
#include "game/track/SquarePart.hpp"
#include "game/ui/UIFinish.hpp"
#include "game/ui/UIOptions.hpp"
#include "game/ui/UIShop.hpp"
#include "game/ui/UIStart.hpp"
#include "platform/desktop/Overlay.hpp"
#include "platform/desktop/SceneRenderer.hpp"
#include "platform/desktop/render/Letterbox.hpp"
#include "platform/desktop/render/WorldView.hpp"
#include "support/MainSceneTest.hpp"

namespace {

std::string Shape(const engine::Screen& screen) {
  return std::to_string(screen.width) + "x" + std::to_string(screen.height);
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The main scene drawn by the game's renderer on screens of every shape: a phone held either way,
// a desktop's wide window and a tablet.
class ScreenShapesTest : public testing_support::DrawnMainSceneTest {
 protected:
  explicit ScreenShapesTest(
      engine::LocalRewardedAds::Settings adSettings = {.mode = engine::LocalRewardedAds::Mode::NeverReady})
      : DrawnMainSceneTest(adSettings) {}

  void StartRun() {
    Frames(2);
    Press(*main.playButton);
    ASSERT_TRUE(RunUntil([&] { return main.tutorialStartButton->IsInteractable(); }, 120));
    Press(*main.tutorialStartButton);
  }
};

// Squares of either lane whose faces stand ahead of the figure and are drawn: each face's middle,
// where it would be were the world drawn across the whole output, looks different with the track
// hidden.
int SquaresAheadDrawn(const engine::Picture& withTrack, const engine::Picture& withoutTrack,
                      const content::MainScene& main, const engine::Camera& camera) {
  const desktop::render::Letterbox box(withTrack.width, withTrack.height);
  const desktop::render::WorldView everywhere(box.output(), camera.transform().position().XY(),
                                              camera.orthographicSize);
  const float figure = main.player->transform().position().x;
  int drawn = 0;
  for (const auto& lane : main.createMap->maps) {
    for (int i = 0; i < lane->childCount(); ++i) {
      const engine::Transform& square = lane->GetChild(i);
      if (!square.gameObject().activeInHierarchy() || square.position().x <= figure) continue;
      const engine::Vector2 at =
          everywhere.ToScreen(game::PartOf(square, game::SquarePart::Face).transform().position().XY());
      if (at.x < 0 || at.y < 0 || at.x >= static_cast<float>(withTrack.width) ||
          at.y >= static_cast<float>(withTrack.height)) {
        continue;
      }
      const int x = static_cast<int>(at.x);
      const int y = static_cast<int>(at.y);
      const int distance = testing_support::ColourDistance(testing_support::PixelAt(withTrack, x, y),
                                                           testing_support::PixelAt(withoutTrack, x, y));
      if (distance > 30) ++drawn;
    }
  }
  return drawn;
}

// A landscape phone once saw three times as far ahead as one held upright: on a shared board that
// is a head start. Every shape now sees as many squares ahead as a 9:16 screen.
TEST_F(ScreenShapesTest, EveryShapeSeesAsManySquaresAheadAsA9By16Screen) {
  StartRun();
  Frames(60);
  ASSERT_FALSE(main.playerController->isDead);
  const auto countAt = [&](engine::Screen screen) {
    if (!UseScreen(screen)) return -1;
    const engine::Picture with = Render("ahead-" + Shape(screen) + ".png");
    main.track->SetActive(false);
    const engine::Picture without = Render();
    main.track->SetActive(true);
    return SquaresAheadDrawn(with, without, main, *scene->mainCamera());
  };
  const int reference = countAt({540, 960});
  if (reference < 0) GTEST_SKIP() << "no off-screen renderer: " << output->error();
  EXPECT_GE(reference, 4) << "both lanes' next squares";
  std::cout << "squares ahead, 540x960 (9:16): " << reference << "\n";
  for (const engine::Screen screen :
       {engine::Screen{390, 844}, engine::Screen{844, 390}, engine::Screen{1920, 1080}, engine::Screen{768, 1024}}) {
    const int count = countAt(screen);
    std::cout << "squares ahead, " << Shape(screen) << ": " << count << "\n";
    EXPECT_EQ(count, reference) << Shape(screen);
  }
}

// Nothing beside the view is left bare: the sky is drawn there too, darker than in the view.
TEST_F(ScreenShapesTest, BesideTheViewTheSkyIsDrawnDimmed) {
  StartRun();
  Frames(30);
  if (!UseScreen({844, 390})) GTEST_SKIP() << "no off-screen renderer: " << output->error();
  const engine::Picture picture = Render();
  const engine::Rect view = scene->mainCamera()->ViewportOn(scene->screen());
  const auto brightness = [](testing_support::Rgb p) { return p.r + p.g + p.b; };
  const engine::Rect left{0, 0, view.x, 390};
  const engine::Rect inside{view.x, 0, view.width, 390};
  EXPECT_GT(testing_support::DistinctColours(picture), 500u);
  EXPECT_GT(brightness(testing_support::MeanColour(picture, left)), 10) << "not black";
  EXPECT_LT(brightness(testing_support::MeanColour(picture, left)),
            brightness(testing_support::MeanColour(picture, inside)) * 0.6);
}

// A short screen and a finger's size on it: 44 points.
struct ShortScreen {
  engine::Screen screen;
  float finger;
};

// The advertisement is ready at the death, so the second chance is offered.
class ShortScreenControlsTest : public ScreenShapesTest, public ::testing::WithParamInterface<ShortScreen> {
 protected:
  ShortScreenControlsTest() : ScreenShapesTest({.loadSeconds = 0.5f, .showSeconds = 2.0f}) {}

  // The controls a player sees under `panel`, the catchers of presses between them left out.
  std::vector<engine::Selectable*> ControlsOf(engine::GameObject& panel) const {
    std::vector<engine::Selectable*> found;
    Collect(panel, found);
    return found;
  }

  // Every control of the screen at least a finger's size, both drawn and pressed, and none over
  // another; one table row per control.
  void CheckScreen(const std::string& screen, engine::GameObject& panel) {
    const std::vector<engine::Selectable*> controls = ControlsOf(panel);
    ASSERT_FALSE(controls.empty()) << screen;
    Render("short-" + screen + "-" + Shape(scene->screen()) + ".png");
    for (engine::Selectable* control : controls) {
      engine::GameObject& object = control->gameObject();
      const engine::Rect box = object.GetComponent<engine::RectLayout>()->ScreenRect(scene->screen());
      const std::optional<engine::Rect> drawn = DrawnArea(object);
      const std::string which = Shape(scene->screen()) + " " + screen + " " +
                                object.transform().parent()->gameObject().name + "/" + object.name;
      std::cout << which << ": pressed " << box.width << " x " << box.height << ", drawn "
                << (drawn ? drawn->width : 0.0f) << " x " << (drawn ? drawn->height : 0.0f) << "\n";
      EXPECT_GE(std::min(box.width, box.height), GetParam().finger) << which;
      // Drawn in its box, filling most of it: the painter follows the grown box. A shadow may
      // fall a little outside.
      ASSERT_TRUE(drawn) << which;
      const engine::Rect shadowed{box.x - box.width * 0.06f, box.y - box.height * 0.06f, box.width * 1.12f,
                                  box.height * 1.12f};
      EXPECT_TRUE(testing_support::Within(*drawn, shadowed)) << which;
      EXPECT_GE(drawn->width, box.width * 0.75f) << which;
      EXPECT_GE(drawn->height, box.height * 0.75f) << which;
      for (engine::Selectable* other : controls) {
        if (other == control) continue;
        const engine::Rect otherBox =
            other->gameObject().GetComponent<engine::RectLayout>()->ScreenRect(scene->screen());
        EXPECT_FALSE(Overlap(box, otherBox)) << which << " over " << other->gameObject().name;
      }
    }
  }

 private:
  void Collect(engine::GameObject& object, std::vector<engine::Selectable*>& found) const {
    if (!object.activeSelf()) return;
    auto* control = object.GetComponent<engine::Selectable>();
    const bool catcher =
        std::find(main.pressCatchers.begin(), main.pressCatchers.end(), control) != main.pressCatchers.end();
    // A switch that only shows a choice (the shop's owned mark) is no control.
    if (control && control->interactable && !catcher && object.GetComponent<engine::RectLayout>()) {
      found.push_back(control);
    }
    const engine::Transform& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i) Collect(transform.GetChild(i).gameObject(), found);
  }
};

TEST_P(ShortScreenControlsTest, EveryControlKeepsAFingersSize) {
  if (!UseScreen(GetParam().screen)) GTEST_SKIP() << "no off-screen renderer: " << output->error();
  const engine::Rect close = desktop::AdCloseAreaOn(scene->screen());
  EXPECT_GE(std::min(close.width, close.height), GetParam().finger) << "the advertisement's close corner";
  Frames(2);
  engine::GameObject& title = *main.uiStart->startGame;
  // The settings panel is a part of the title; closed, it is not walked.
  CheckScreen("title", title);
  // The desktop's DAILY beside PLAY, shown online, over none of the title's own controls.
  const engine::Rect daily = desktop::ReferenceAreaOn(desktop::kDailyControl, scene->screen());
  EXPECT_GE(std::min(daily.width, daily.height), GetParam().finger) << "DAILY";
  for (engine::Selectable* control : ControlsOf(title)) {
    const engine::Rect box = control->gameObject().GetComponent<engine::RectLayout>()->ScreenRect(scene->screen());
    EXPECT_FALSE(Overlap(daily, box)) << "DAILY over " << control->gameObject().name;
  }
  Press(*main.optionsButton);
  Frames(2);
  CheckScreen("settings", *main.uiOptions->panel);
  Press(*main.optionsBackButton);
  Frames(2);
  Press(*main.shopButton);
  Frames(20);
  CheckScreen("shop", main.uiShop->gameObject());
  Press(*main.shopCloseButton);
  Frames(2);

  Press(*main.playButton);
  ASSERT_TRUE(RunUntil([&] { return main.tutorialStartButton->IsInteractable(); }, 120));
  CheckScreen("tutorial", *main.uiStart->tutorial);
  Press(*main.tutorialStartButton);
  engine::GameObject& offer = *main.uiFinish->secondChange;
  ASSERT_TRUE(RunUntil([&] { return offer.activeInHierarchy(); }, 60 * 60)) << "the figure dies alone";
  ASSERT_TRUE(RunUntil([&] { return main.declineSecondChanceButton->IsInteractable(); }, 120));
  Frames(30);
  CheckScreen("second-chance", offer);
  Press(*main.declineSecondChanceButton);
  ASSERT_TRUE(RunUntil([&] { return main.restartButton->IsInteractable(); }, 240));
  Frames(30);
  CheckScreen("game-over", *main.uiFinish->finishGame);
}

// A phone on its side at 3 pixels a point and at 1, and a desktop's wide window.
INSTANTIATE_TEST_SUITE_P(Landscape, ShortScreenControlsTest,
                         ::testing::Values(ShortScreen{{2532, 1170}, 44.0f * 3.0f}, ShortScreen{{844, 390}, 44.0f},
                                           ShortScreen{{1920, 1080}, 44.0f}),
                         [](const ::testing::TestParamInfo<ShortScreen>& tested) {
                           return Shape(tested.param.screen);
                         });

}  // namespace
