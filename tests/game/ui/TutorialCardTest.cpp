#include <gtest/gtest.h>

#include "game/player/PlayerController.hpp"
#include "game/ui/GestureLessons.hpp"
#include "game/ui/TutorialCard.hpp"
#include "game/ui/UIStart.hpp"
#include "support/MainSceneTest.hpp"

namespace {

// The tutorial teaches in full until the player has used each gesture once, and the settings keep
// what was learned from one launch to the next.
class TutorialCardTest : public testing_support::MainSceneTest {
 protected:
  TutorialCardTest() : MainSceneTest({.mode = engine::LocalRewardedAds::Mode::NeverReady}) {}

  bool ShowsLessons() const {
    const game::TutorialCard& card = *main.uiStart->tutorial->GetComponent<game::TutorialCard>();
    EXPECT_NE(card.lessons->activeSelf(), card.reminder->activeSelf()) << "one face at a time";
    return card.lessons->activeSelf();
  }

  // Play pressed, GO pressable: the overlay is up.
  void ShowTutorial() {
    Frames(2);
    Press(*main.playButton);
    ASSERT_TRUE(RunUntil([&] { return main.tutorialStartButton->IsInteractable(); }, 120));
    ASSERT_TRUE(main.uiStart->tutorial->activeSelf());
  }

  void StartRun() {
    ShowTutorial();
    Press(*main.tutorialStartButton);
    Frames(2);
  }
};

TEST_F(TutorialCardTest, TheFullLessonStaysUntilAllThreeGesturesAreUsedThenOnlyTheReminder) {
  ShowTutorial();
  EXPECT_TRUE(ShowsLessons()) << "a fresh install is taught";
  Press(*main.tutorialStartButton);
  Frames(2);
  Swipe({-300.0f, 0.0f});  // the square steps up
  Frames(2);
  Swipe({300.0f, 0.0f});  // and down
  Frames(2);
  ASSERT_FALSE(main.playerController->isDead);

  Relaunch();
  StartRun();
  EXPECT_TRUE(ShowsLessons()) << "two gestures of three are not enough";
  TapAt({540.0f, 1056.0f});  // the jump
  ASSERT_FALSE(main.playerController->isDead);
  EXPECT_EQ(scene->settings().GetInt(game::GestureLessons::kKey), game::GestureLessons::kAll);

  // The same session only reminds at its next run.
  ASSERT_TRUE(RunUntil([&] { return main.restartButton->IsInteractable(); }, 60 * 60));
  Press(*main.homeButton);
  ASSERT_TRUE(
      RunUntil([&] { return main.playButton->IsInteractable() && main.uiStart->startGame->activeSelf(); }, 120));
  Frames(40);
  ShowTutorial();
  EXPECT_FALSE(ShowsLessons());

  Relaunch();
  ShowTutorial();
  EXPECT_FALSE(ShowsLessons()) << "what was learned is kept across a launch";
}

}  // namespace
