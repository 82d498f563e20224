#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DrawnMainSceneTest.hpp"
#include "engine/render/Camera.hpp"
#include "engine/storage/SettingsStore.hpp"
#include "engine/ui/RectLayout.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/CameraController.hpp"
#include "game/player/PlayerController.hpp"
#include "game/track/CreateMap.hpp"
#include "game/track/SquarePart.hpp"
#include "game/track/TrackGeometry.hpp"
#include "game/ui/DeathLesson.hpp"
#include "game/ui/DeathLessons.hpp"
#include "game/ui/EffectManager.hpp"
#include "game/ui/UIController.hpp"
#include "game/ui/UIFinish.hpp"
#include "game/ui/UIStart.hpp"
#include "platform/desktop/Overlay.hpp"
#include "platform/desktop/SceneRenderer.hpp"
#include "platform/desktop/render/Letterbox.hpp"
#include "platform/desktop/render/WorldView.hpp"
#include "support/InEnglish.hpp"
#include "support/MainSceneTest.hpp"

namespace {

using game::DeathCause;

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string Shape(const engine::Screen& screen) {
  return std::to_string(screen.width) + "x" + std::to_string(screen.height);
}

// What a new player meets in a first few runs, drawn by the game's renderer: why a life ended,
// the brief new best, the pause button and the game-over card's ways on.
class NewPlayerScreensTest : public testing_support::DrawnMainSceneTest {
 protected:
  NewPlayerScreensTest() : DrawnMainSceneTest({.mode = engine::LocalRewardedAds::Mode::AlwaysComplete}) {}

  void SetUp() override {
    if (!UseScreen({540, 960})) GTEST_SKIP() << "no off-screen renderer: " << output->error();
  }
  engine::Rect OnScreen(const engine::Rect& reference) const {
    return desktop::render::Letterbox(scene->screen().width, scene->screen().height).Map(reference);
  }
  engine::Rect RectOf(const engine::Component& control) const {
    return control.gameObject().GetComponent<engine::RectLayout>()->ScreenRect(scene->screen());
  }
  void StartRun() {
    Frames(2);
    Press(*main.playButton);
    ASSERT_TRUE(RunUntil([&] { return main.tutorialStartButton->IsInteractable(); }, 120));
    Press(*main.tutorialStartButton);
    Frames(20);
  }
  // The cards' death line that is up, with its glove beside it.
  const engine::Text* LineShown() const {
    for (const engine::Text* line : main.deathLines) {
      if (line->gameObject().activeInHierarchy()) return line;
    }
    return nullptr;
  }
};

// Each way a life ends is said on the offer and again on the game-over card, inside each card,
// with the gesture that would have saved it.
TEST_F(NewPlayerScreensTest, EachDeathSaysWhyOnTheOfferAndTheGameOverCard) {
  struct Case {
    DeathCause cause;
    const char* says;
    const char* glove;
  };
  const Case cases[] = {
      {DeathCause::Gap, "GAP AHEAD: TAP TO JUMP", "lesson-jump"},
      {DeathCause::SquareHigher, "SQUARE AHEAD HIGHER: SWIPE \u2190 TO STEP UP", "lesson-step-up"},
      {DeathCause::SquareLower, "SQUARE AHEAD LOWER: SWIPE \u2192 TO STEP DOWN", "lesson-step-down"},
  };
  for (const Case& c : cases) {
    Relaunch();
    ASSERT_TRUE(UseScreen({540, 960}));
    StartRun();
    main.playerController->EndOfLife(c.cause);
    Frames(30);
    const engine::Text* line = LineShown();
    ASSERT_NE(line, nullptr) << c.says;
    EXPECT_EQ(testing_support::InEnglish(*line), c.says);
    const auto* lesson = line->gameObject().transform().parent()->gameObject().GetComponent<game::DeathLesson>();
    EXPECT_EQ(lesson->glove->sprite.name, c.glove);
    Render(std::string("death-line-offer-") + c.glove + ".png");
    const auto words = DrawnArea(line->gameObject());
    ASSERT_TRUE(words) << c.says;
    EXPECT_TRUE(testing_support::Within(*words, OnScreen({110, 590, 860, 900}))) << c.says << ": inside the offer";
    EXPECT_TRUE(DrawnArea(lesson->glove->gameObject())) << c.says << ": the glove shows the gesture";

    ASSERT_TRUE(RunUntil([&] { return main.declineSecondChanceButton->IsInteractable(); }, 60));
    Press(*main.declineSecondChanceButton);
    ASSERT_TRUE(RunUntil([&] { return main.restartButton->IsInteractable(); }, 120));
    Frames(40);
    const engine::Text* again = LineShown();
    ASSERT_NE(again, nullptr) << c.says;
    EXPECT_NE(again, line) << "the game-over card has its own line";
    EXPECT_EQ(testing_support::InEnglish(*again), c.says);
    Render(std::string("death-line-gameover-") + c.glove + ".png");
    const auto repeated = DrawnArea(again->gameObject());
    ASSERT_TRUE(repeated) << c.says;
    EXPECT_TRUE(testing_support::Within(*repeated, OnScreen({110, 370, 860, 1200}))) << c.says << ": inside the card";
  }
}

// The lesson is for the first ten deaths; the count stops one past them, so it is written no more.
TEST_F(NewPlayerScreensTest, OnlyTheFirstTenDeathsAreExplained) {
  scene->settings().SetInt(game::DeathLessons::kKey, game::DeathLessons::kExplained - 1);
  StartRun();
  main.playerController->EndOfLife(DeathCause::Gap);
  Frames(2);
  ASSERT_NE(LineShown(), nullptr) << "the tenth death";
  EXPECT_EQ(scene->settings().GetInt(game::DeathLessons::kKey), game::DeathLessons::kExplained);

  Relaunch();
  StartRun();
  main.playerController->EndOfLife(DeathCause::Gap);
  Frames(2);
  EXPECT_TRUE(main.uiFinish->secondChange->activeSelf());
  EXPECT_EQ(LineShown(), nullptr) << "the eleventh death";
  Relaunch();
  StartRun();
  main.playerController->EndOfLife(DeathCause::Gap);
  EXPECT_EQ(scene->settings().GetInt(game::DeathLessons::kKey), game::DeathLessons::kExplained + 1);
}

// The banner has its moment when the best is passed, then a small BEST mark under the score says
// it for the rest of the run, off the top lane.
TEST_F(NewPlayerScreensTest, TheNewBestBannerMakesWayForABestMarkByTheScore) {
  scene->settings().SetInt("HighScore", -1);  // the run's score of 0 passes it at once
  StartRun();
  engine::GameObject& banner = *main.effectManager->newHighScore;
  ASSERT_TRUE(banner.activeSelf());
  EXPECT_TRUE(DrawnArea(banner)) << "the banner as the best is passed";
  Frames(88);  // a second and a half since the run began
  ASSERT_FALSE(main.playerController->isDead);
  Render("best-mark.png");
  const auto mark = DrawnArea(banner);
  ASSERT_TRUE(mark) << "the BEST mark";
  EXPECT_TRUE(testing_support::Within(*mark, OnScreen({460, 265, 160, 72}))) << "under the score, small";
}

// The pause button stays in its corner, clear of the score and of every square the lanes bring
// past, at a tall phone's shape, the usual one and a tablet's.
TEST_F(NewPlayerScreensTest, ThePauseButtonIsClearOfTheScoreAndTheLanesOnEveryShape) {
  for (const engine::Screen screen : {engine::Screen{540, 960}, engine::Screen{390, 844}, engine::Screen{768, 1024}}) {
    Relaunch();
    ASSERT_TRUE(UseScreen(screen));
    StartRun();
    overlay.pauseControl = true;
    const engine::Picture with = Render("pause-button-" + Shape(screen) + ".png");
    overlay.pauseControl = false;
    const auto button = testing_support::ChangedArea(with, Render());
    ASSERT_TRUE(button) << Shape(screen);
    const engine::Rect area = desktop::ReferenceAreaOn(desktop::kPauseControl, scene->screen());
    EXPECT_TRUE(testing_support::Within(*button, area)) << Shape(screen) << ": drawn where it is pressed";
    EXPECT_GE(std::min(area.width, area.height) + 0.5f,
              44.0f * static_cast<float>(std::min(screen.width, screen.height)) / 390.0f)
        << Shape(screen) << ": a thumb's size";
    EXPECT_FALSE(Overlap(*button, RectOf(*main.uiController->scoreText))) << Shape(screen);
    // The faces the figure runs on, and their edge marks, as the lanes bring them past.
    const desktop::render::Letterbox box(screen.width, screen.height);
    for (int step = 0; step < 12 && !main.playerController->isDead; ++step) {
      Frames(15);
      const engine::GameObject& camera = *main.camera;
      const desktop::render::WorldView view(box.output(), camera.transform().position().XY(),
                                            camera.GetComponent<engine::Camera>()->orthographicSize);
      for (const auto& lane : main.createMap->maps) {
        for (int i = 0; i < lane->childCount(); ++i) {
          const engine::Transform& square = lane->GetChild(i);
          if (!square.gameObject().activeInHierarchy()) continue;
          const engine::Vector2 face = game::PartOf(square, game::SquarePart::Face).transform().position().XY();
          const engine::Rect surface = view.ToScreen(face, {game::track_geometry::kSquareWidth, 0.6f});
          EXPECT_FALSE(Overlap(*button, surface)) << Shape(screen) << ": a square's face under the pause button";
        }
      }
    }
  }
}

// The pause card's two ways are drawn where a press takes them.
TEST_F(NewPlayerScreensTest, ThePauseCardDrawsResumeAndHomeWhereTheyArePressed) {
  ASSERT_TRUE(UseScreen({390, 844}));
  StartRun();
  overlay.paused = true;
  overlay.homeOffered = true;
  const engine::Picture card = Render("pause-card-390x844.png");
  overlay.homeOffered = false;
  const auto home = testing_support::ChangedArea(card, Render());
  ASSERT_TRUE(home) << "HOME";
  const engine::Rect pressed = desktop::ReferenceAreaOn(desktop::kHomeButton, scene->screen());
  // The pill's shadow falls a little below it, and its edge pixels round outwards.
  const engine::Rect withShadow{pressed.x - 1, pressed.y - 1, pressed.width + 2, pressed.height * 1.1f + 2};
  EXPECT_TRUE(testing_support::Within(*home, withShadow));
  const engine::Rect resume = desktop::ReferenceAreaOn(desktop::kResumeButton, scene->screen());
  EXPECT_FALSE(Overlap(*home, resume));
  EXPECT_GT(testing_support::ShareOf(card, resume, [](testing_support::Rgb p) { return p.r > 200 && p.g > 120; }), 0.3)
      << "RESUME's gold pill";
}

// RESTART leads, HOME, SHARE and the board beside it, all inside the card and a finger's size.
TEST_F(NewPlayerScreensTest, TheGameOverCardsWaysOnAreInsideItAndFingerSized) {
  for (const engine::Screen screen : {engine::Screen{540, 960}, engine::Screen{390, 844}, engine::Screen{768, 1024}}) {
    Relaunch();
    ASSERT_TRUE(UseScreen(screen));
    StartRun();
    main.playerController->isSecondChance = true;  // no offer: straight to the game over
    main.playerController->EndOfLife(DeathCause::Gap);
    ASSERT_TRUE(RunUntil([&] { return main.restartButton->IsInteractable(); }, 180));
    Frames(40);
    Render("gameover-ways-" + Shape(screen) + ".png");
    const engine::Rect card = OnScreen({110, 370, 860, 1200});
    const float finger = 44.0f * static_cast<float>(std::min(screen.width, screen.height)) / 390.0f;
    for (const engine::Button* control :
         {main.restartButton, main.homeButton, main.gameOverShareButton, main.gameOverBoardButton}) {
      const engine::Rect rect = RectOf(*control);
      EXPECT_TRUE(testing_support::Within(rect, card)) << Shape(screen) << " " << control->gameObject().name;
      EXPECT_GE(std::min(rect.width, rect.height) + 0.5f, finger) << Shape(screen) << " " << control->gameObject().name;
    }
    EXPECT_GT(RectOf(*main.restartButton).width, RectOf(*main.homeButton).width) << "RESTART leads";
  }
}

// The lane indicator tells which lane the figure runs on: on the title there is none to tell.
TEST_F(NewPlayerScreensTest, TheLaneIndicatorIsDrawnOnlyDuringARun) {
  Frames(10);
  engine::GameObject& left = *main.uiController->leftControlIcon;
  engine::GameObject& right = *main.uiController->rightControlIcon;
  ASSERT_TRUE(left.activeSelf() || right.activeSelf());
  EXPECT_FALSE(DrawnArea(left.activeSelf() ? left : right)) << "on the title";
  StartRun();
  EXPECT_TRUE(DrawnArea(left.activeSelf() ? left : right)) << "during the run";
}

}  // namespace
