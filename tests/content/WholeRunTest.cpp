#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "engine/log/Log.hpp"
#include "engine/storage/SettingsStore.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/PlayerController.hpp"
#include "game/track/CreateMap.hpp"
#include "game/ui/UIFinish.hpp"
#include "game/ui/UIStart.hpp"
#include "support/MainSceneTest.hpp"

namespace {

using WholeRunTest = testing_support::MainSceneTest;

TEST_F(WholeRunTest, ARunFromTheTitleThroughASecondChanceToTheGameOverAndBack) {
  auto& state = *main.gameManager;
  auto& figure = *main.playerController;
  Frames(2);
  ASSERT_TRUE(main.uiStart->startGame->activeSelf());

  // The play control, then the tutorial's start button once the start animation allows it.
  Press(*main.playButton);
  ASSERT_TRUE(RunUntil([&] { return main.tutorialStartButton->IsInteractable(); }, 120));
  EXPECT_FALSE(main.uiStart->startGame->activeSelf());
  EXPECT_TRUE(main.player->activeSelf());
  Press(*main.tutorialStartButton);
  EXPECT_TRUE(state.isPlay);
  ASSERT_TRUE(main.uiStart->playerInputUI->activeSelf());

  // Column 0 stands a level above column 1: a swipe to the right brings the square under the
  // figure down to meet it, and the figure scores on arriving there.
  ASSERT_TRUE(RunUntil([&] { return figure.transform().position().x > -7.5f; }, 300));
  const float column0 = main.createMap->maps[0]->GetChild(0).position().y;
  Swipe({300.0f, 0.0f});
  Frames(10);
  EXPECT_FLOAT_EQ(main.createMap->maps[0]->GetChild(0).position().y, column0 - 0.61f);
  ASSERT_TRUE(RunUntil([&] { return state.score >= 1; }, 300));
  EXPECT_FALSE(figure.isDead);
  // A tap flips the figure across to the top lane.
  Swipe({0.0f, 0.0f});  // a finger that does not move is a tap
  EXPECT_EQ(figure.transform().localEulerAngles.x, 180.0f);
  EXPECT_GT(figure.transform().position().y, 0.0f);

  // Left alone, the figure soon meets a square at another height: the second chance is offered.
  ASSERT_TRUE(RunUntil([&] { return figure.isDead; }, 60 * 60));
  ASSERT_TRUE(main.uiFinish->secondChange->activeSelf());
  // Its controls wait a moment, so a finger still playing cannot take it.
  EXPECT_FALSE(main.acceptSecondChanceButton->IsInteractable());
  ASSERT_TRUE(RunUntil([&] { return main.acceptSecondChanceButton->IsInteractable(); }, 40));
  Press(*main.acceptSecondChanceButton);
  EXPECT_TRUE(ads->IsShowing());
  // The advertisement is watched to the end; the countdown gives the figure its second life.
  ASSERT_TRUE(RunUntil([&] { return !figure.isDead; }, 60 * 10));
  EXPECT_TRUE(figure.isSecondChance);
  EXPECT_TRUE(engine::Log::Contains("reward complete"));

  // The second death ends the run: the game-over panel comes in and the best score is stored.
  ASSERT_TRUE(RunUntil([&] { return figure.isDead; }, 60 * 60));
  EXPECT_FALSE(main.uiFinish->secondChange->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return main.restartButton->IsInteractable(); }, 60 * 3));
  EXPECT_TRUE(main.uiFinish->finishGame->activeSelf());
  const int score = state.score;
  EXPECT_GT(score, 0);
  EXPECT_EQ(ReopenSettings()->GetInt("HighScore"), score);
  EXPECT_EQ(ReopenSettings()->GetInt("Diamond"), state.diamonds);

  // Home: back at the title half a second later.
  Press(*main.homeButton);
  EXPECT_FALSE(state.isPlay);
  Frames(40);
  EXPECT_TRUE(main.uiStart->startGame->activeSelf());
  EXPECT_FALSE(main.uiFinish->finishGame->activeSelf());
  EXPECT_EQ(ReopenSettings()->GetInt("HighScore"), score);
}

}  // namespace
