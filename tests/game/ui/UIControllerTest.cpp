/*
 * Checks what the controller puts out while the main scene runs: a window request, the lane icons
 * and the number labels. The score label and the icons are refreshed by running a frame, while the
 * diamond labels are written by direct calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/ui/ScreenTest.hpp"

namespace {

using UIControllerTest = screen_test::ScreenTest;

TEST_F(UIControllerTest, TheFirstFrameAsksForAPortraitWindow) {
  Frames(1);
  ASSERT_TRUE(scene->screen().hasRequest);
  EXPECT_EQ(scene->screen().requested.width, 1080);
  EXPECT_EQ(scene->screen().requested.height, 1920);
  EXPECT_FALSE(scene->screen().requested.fullScreen);
}

// Only a height below zero counts as left. Zero itself belongs to the right, so -0.01 and 0.0 fall
// on different sides.
TEST_F(UIControllerTest, TheLaneIconFollowsTheSignOfTheFigureHeightEveryFrame) {
  struct Case {
    float y;
    bool left;
  };
  Frames(1);
  for (const Case c : std::vector<Case>{{-0.01f, true}, {0.0f, false}, {-2.405f, true}, {4.0f, false}}) {
    player->transform().SetLocalPosition({player->transform().localPosition.x, c.y, 0.0f});
    leftIcon->SetActive(!c.left);  // both flags are rewritten whether or not the lane changed
    rightIcon->SetActive(c.left);
    Frames(1);
    EXPECT_EQ(leftIcon->activeSelf(), c.left) << c.y;
    EXPECT_EQ(rightIcon->activeSelf(), !c.left) << c.y;
  }
}

TEST_F(UIControllerTest, NumbersAreWrittenInPlainDecimals) {
  Frames(1);
  gameManager->score = 42;
  Frames(1);
  EXPECT_EQ(scoreLabel->text, "42");
  gameManager->score = 0;  // a new run
  Frames(1);
  EXPECT_EQ(scoreLabel->text, "0");

  gameManager->diamonds = 1234;
  gameManager->diamondsPlus = 0;
  // These calls write the label at once, with no frame needed. The run's count keeps its plus sign
  // even at zero, and 1234 gets no separator.
  uiController->SetDiamond(*titleDiamonds);
  uiController->SetDiamondPlus(*runDiamonds);
  EXPECT_EQ(titleDiamonds->text, "1234");
  EXPECT_EQ(runDiamonds->text, "+0");
  gameManager->diamonds = -5;
  uiController->SetDiamond(*titleDiamonds);
  EXPECT_EQ(titleDiamonds->text, "-5");
}

}  // namespace
