/*
 * Checks what happens from the end of a run until the title is back. EndRun sets the manager's
 * score and diamonds and calls FinishGame, which stores and reports the results at once but brings
 * the panel in only after the delay. From there the tests restart, cancel or offer a second
 * chance, and look at labels, ranks, animations and recorded service calls. Time is counted in
 * frames, 60 to the second, so 119 frames fall just short of the default delay of 2 seconds.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.hpp"
#include "engine/storage/SettingsStore.hpp"
#include "game/ui/ScreenTest.hpp"
#include "support/InEnglish.hpp"

namespace {

class UIFinishTest : public screen_test::ScreenTest {
 protected:
  // A run that ends with `score` points and `runDiamondCount` of the `diamondTotal` picked up in it.
  void EndRun(int score, int diamondTotal = 12, int runDiamondCount = 0, float delay = 2.0f) {
    // The totals must be in place before FinishGame, because the best score and diamonds are
    // stored during that call, not when the panel appears.
    gameManager->score = score;
    gameManager->diamonds = diamondTotal;
    gameManager->diamondsPlus = runDiamondCount;
    uiFinish->FinishGame(delay);
  }
  std::string RankShown() const { return rank->sprite.name; }
  float Y(const engine::GameObject& object) const { return object.transform().position().y; }
};

TEST_F(UIFinishTest, RanksComeInBandsOfFifteen) {
  // Whole fifteens count: 14 gives 0, 15 gives 1, and 89 gives 5. Scores below zero stay at 0, and
  // from 90 up the index stays at 6.
  const std::vector<std::pair<int, int>> cases{{-3, 0}, {0, 0},  {14, 0}, {15, 1}, {29, 1},
                                               {30, 2}, {89, 5}, {90, 6}, {500, 6}};
  for (const auto& [score, index] : cases) EXPECT_EQ(game::UIFinish::RankIndex(score), index) << score;
}

TEST_F(UIFinishTest, ANewBestIsAnnouncedRankedStoredAndReported) {
  scene->settings().SetInt("HighScore", 40);
  Frames(1);
  // The flag is cleared first, so the announcement has to come from 57 beating the stored 40. 57
  // holds three whole fifteens, hence rank-3 and the fourth achievement.
  gameManager->isNewBest = false;
  EndRun(57);
  EXPECT_EQ(testing_support::InEnglish(*bestLine), "New Best 57");
  EXPECT_FALSE(gameManager->isNewBest);
  EXPECT_EQ(RankShown(), "rank-3");
  EXPECT_EQ(miniBestRanks[0]->sprite.name, "rank-3");
  EXPECT_EQ(miniBestRanks[1]->sprite.name, "rank-3");
  EXPECT_EQ(gameServices->unlocks, (std::vector<std::string>{"four"}));  // not the lower bands'
  EXPECT_EQ(gameServices->reports, (std::vector<std::pair<std::string, int64_t>>{{"leaderboard", 57}}));
  EXPECT_EQ(ReopenSettings()->GetInt("HighScore"), 57);
  EXPECT_EQ(ReopenSettings()->GetInt("Diamond"), 12);
}

TEST_F(UIFinishTest, AScoreThatIsNotANewBestShowsTheStoredBest) {
  struct Case {
    std::optional<int> stored;
    int score;
    std::string line;
    std::string runRank;
    std::string bestRank;
    std::string achievement;
  };
  const std::vector<Case> cases{
      {30, 30, "Best 30", "rank-2", "rank-2", "three"},        // equal to the best is not a new best
      {75, 20, "Best 75", "rank-1", "rank-5", "two"},          // the mini ranks show the best, not the run
      {std::nullopt, 0, "Best 0", "rank-0", "rank-0", "one"},  // a fresh install
  };
  for (const Case& c : cases) {
    // Emptied for each row, or the last one would find the 75 stored before it. No frame runs
    // between rows, so the best must be read from the settings when the run ends.
    scene->settings().DeleteAll();
    if (c.stored) scene->settings().SetInt("HighScore", *c.stored);
    gameServices->unlocks.clear();
    EndRun(c.score);
    EXPECT_EQ(testing_support::InEnglish(*bestLine), c.line);
    EXPECT_EQ(RankShown(), c.runRank) << c.score;
    EXPECT_EQ(miniBestRanks[0]->sprite.name, c.bestRank) << c.score;
    EXPECT_EQ(miniBestRanks[1]->sprite.name, c.bestRank) << c.score;
    EXPECT_EQ(gameServices->unlocks, (std::vector<std::string>{c.achievement})) << c.score;
    EXPECT_FALSE(gameManager->isNewBest);
  }
}

TEST_F(UIFinishTest, WithoutGameServicesTheAchievementIsStillAskedForButNoScoreReported) {
  gameServices->initialised = false;
  Frames(1);
  // Dropping earlier entries means the check for an empty log covers only the end of the run.
  engine::Log::Clear();
  EndRun(16);
  EXPECT_TRUE(gameServices->reports.empty());
  EXPECT_EQ(gameServices->unlocks, (std::vector<std::string>{"two"}));
  EXPECT_TRUE(engine::Log::Entries().empty());
}

TEST_F(UIFinishTest, ThePanelComesInAfterTheDelayAndTheLanesSlideApart) {
  Frames(1);
  map->SetActive(true);
  input->SetActive(true);
  // The sounds are put the opposite way round from what the panel should leave, so the checks see
  // both being switched.
  Sound(0).gameObject().SetActive(false);
  Sound(1).gameObject().SetActive(true);
  const float bottomY = Y(*bottomLane);
  const float topY = Y(*topLane);
  EndRun(3, 1234, 0);

  Frames(119);
  EXPECT_EQ(TimesPlayed(*uiAnimator, "FinishGameUI"), 0);
  EXPECT_FALSE(restart->interactable);
  Frames(1);  // 2 s
  EXPECT_EQ(TimesPlayed(*uiAnimator, "FinishGameUI"), 1);
  EXPECT_TRUE(restart->interactable);
  EXPECT_FALSE(input->activeSelf());
  EXPECT_TRUE(Sound(0).gameObject().activeSelf());
  EXPECT_FALSE(Sound(1).gameObject().activeSelf());
  EXPECT_EQ(finishDiamonds->text, "1234");
  EXPECT_EQ(runDiamonds->text, "+0");

  // 40 frames at that speed would cover about 6.7 units, so the lanes must also stop at 5 for
  // these checks to hold.
  Frames(40);  // 5 units at 10 per second
  EXPECT_NEAR(Y(*bottomLane), bottomY - 5.0f, 1e-4f);
  EXPECT_NEAR(Y(*topLane), topY + 5.0f, 1e-4f);
  EXPECT_FLOAT_EQ(bottomLane->transform().position().x, 0.0f);
}

TEST_F(UIFinishTest, ASkippedAdvertisementBringsThePanelOnTheNextFrame) {
  Frames(1);
  EndRun(3, 5, 2, 0.0f);
  // Even with no delay the panel isn't played inside the call itself; it takes a frame.
  EXPECT_EQ(TimesPlayed(*uiAnimator, "FinishGameUI"), 0);
  Frames(1);
  EXPECT_EQ(TimesPlayed(*uiAnimator, "FinishGameUI"), 1);
  EXPECT_EQ(runDiamonds->text, "+2");
}

TEST_F(UIFinishTest, CancellingThePendingPanelKeepsTheStoredScores) {
  Frames(1);
  EndRun(21, 8);
  // Halfway through the 2 seconds, so the cancel meets a panel still waiting. The 120 frames after
  // it run well past the moment it was due.
  Frames(60);
  uiFinish->DeletePlayerDead();
  Frames(120);
  EXPECT_EQ(TimesPlayed(*uiAnimator, "FinishGameUI"), 0);
  EXPECT_FALSE(restart->interactable);
  EXPECT_EQ(ReopenSettings()->GetInt("HighScore"), 21);
  EXPECT_EQ(ReopenSettings()->GetInt("Diamond"), 8);
}

TEST_F(UIFinishTest, RestartReturnsToTheTitleHalfASecondLater) {
  Frames(1);
  uiStart->PlayBT();
  Frames(30);
  gameManager->isPlay = true;
  finishPanel->SetActive(true);  // the panel's animation brings it in
  EndRun(40, 77);
  Frames(120);
  // Emptied so that the refilled pool can be told apart from the one the run used.
  effects->bgColorsClone.clear();

  uiFinish->RestartBT();
  EXPECT_EQ(TimesPlayed(*uiAnimator, "Trash", 2), 1);
  EXPECT_FALSE(gameManager->isPlay);
  EXPECT_EQ(TimesPlayed(*uiAnimator, "FinishGameReverseUI"), 1);
  // Changed after the restart is pressed, so 80 on the label instead of 77 shows when it was
  // written.
  gameManager->diamonds = 80;  // the title label is written when the title comes back

  Frames(29);
  EXPECT_FALSE(title->activeSelf());
  EXPECT_TRUE(scoreLabel->enabled());
  Frames(1);  // 0.5 s
  EXPECT_TRUE(title->activeSelf());
  EXPECT_FALSE(scoreLabel->enabled());
  EXPECT_EQ(titleDiamonds->text, "80");
  EXPECT_FALSE(finishPanel->activeSelf());
  EXPECT_EQ(effects->bgColorsClone.size(), 4u);  // a fresh pool, one picture already shown
  EXPECT_EQ(scene->mainCamera()->transform().position(), (engine::Vector3{0.0f, 0.09f, -10.0f}));
  EXPECT_EQ(TimesPlayed(*uiAnimator, "StartTitle"), 1);
}

TEST_F(UIFinishTest, TheRestartControlTakesOnePressWhileThePanelLeaves) {
  Frames(1);
  EndRun(3);
  Frames(120);
  ASSERT_TRUE(restart->IsInteractable());
  restart->Press();
  EXPECT_FALSE(restart->IsInteractable());
  Frames(28);
  // The first press is due to bring the title back at frame 30. If this one at frame 28 were taken
  // as well, it would bring the title back again at frame 58, over the next run. The 60 frames
  // stepped below go past that point, so a second StartTitle would be seen.
  restart->Press();  // still on screen while the panel plays out
  Frames(2);
  ASSERT_TRUE(title->activeSelf());

  uiStart->PlayBT();  // the next run at once
  Frames(60);
  EXPECT_EQ(TimesPlayed(*uiAnimator, "StartTitle"), 1);
  EXPECT_FALSE(title->activeSelf());
  EXPECT_TRUE(scoreLabel->enabled());
}

TEST_F(UIFinishTest, TheTitleAfterARunShowsNoneOfItAndTheCameraStaysHome) {
  main.camera->GetComponent<game::CameraController>()->SetEnabled(true);  // following the figure, as in the game
  Frames(1);
  uiStart->PlayBT();
  Frames(30);                              // the track and the figure are in
  effects->newHighScore->SetActive(true);  // the run made a new best
  EndRun(40);
  Frames(120);
  uiFinish->RestartBT();
  Frames(30);
  ASSERT_TRUE(title->activeSelf());
  EXPECT_FALSE(player->activeSelf());
  EXPECT_FALSE(map->activeSelf());
  EXPECT_FALSE(effects->newHighScore->activeSelf());
  // The camera's follow is on in this test, so one look isn't enough: ten frames would show it
  // drifting away from home.
  for (int frame = 0; frame < 10; ++frame) {
    EXPECT_EQ(scene->mainCamera()->transform().position(), (engine::Vector3{0.0f, 0.09f, -10.0f})) << frame;
    Frames(1);
  }
}

TEST_F(UIFinishTest, TheTitlesMedalShowsTheBestScoresRankFromTheFirstFrame) {
  // Stored before the first frame and with no run played, so the medal can only come from the
  // settings: 40 holds two whole fifteens, hence rank-2.
  scene->settings().SetInt("HighScore", 40);
  Frames(1);
  EXPECT_EQ(miniBestRanks[1]->sprite.name, "rank-2");
}

TEST_F(UIFinishTest, TheSecondChanceOfferOpensAndCloses) {
  Frames(1);
  uiFinish->SecondChange();
  EXPECT_TRUE(secondChancePanel->activeSelf());
  EXPECT_EQ(TimesPlayed(*uiAnimator, "SecondChange"), 1);
  uiFinish->DeActiveSecondChange();
  EXPECT_FALSE(secondChancePanel->activeSelf());
}

}  // namespace
