/*
 * Calls the title screen's handlers directly and steps frames to check how a run starts: the title
 * leaves, the track appears, the figure comes in, and a start signal then hands over input. The
 * flag isGoAnimate joins the two halves: PlayBT raises it and SetIsPlay lowers it, so a signal
 * gives GO and input once per press. The remaining tests cover the sound volume, the leaderboard,
 * the store page and the stored sound choice.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/log/Log.hpp"
#include "game/ui/ScreenTest.hpp"

namespace {

using UIStartTest = screen_test::ScreenTest;

TEST_F(UIStartTest, PlayHidesTheTitleThenLaysOutTheTrackThenBringsTheFigureIn) {
  Frames(1);
  // Zeroed so that the 1.5 seen later can only have been set by the start sequence.
  motor->speed = 0.0f;
  uiStart->PlayBT();
  EXPECT_EQ(TimesPlayed(*uiAnimator, "StartGameUI", 2), 1);
  EXPECT_TRUE(tutorial->activeSelf());
  EXPECT_TRUE(uiStart->isGoAnimate);

  Frames(10);  // 0.1667 s: just short of 0.167 s
  EXPECT_TRUE(title->activeSelf());
  // Frame 11 is at 0.183 s, past the title's 0.167 s but short of the track's 0.2 s, so for this
  // one frame neither is active.
  Frames(1);
  EXPECT_FALSE(title->activeSelf());
  EXPECT_FALSE(map->activeSelf());

  Frames(1);  // 0.2 s
  EXPECT_TRUE(map->activeSelf());
  EXPECT_FLOAT_EQ(motor->speed, 1.5f);
  EXPECT_TRUE(scoreLabel->enabled());
  EXPECT_TRUE(createMap->isFirstCreate);  // the run start is armed for the track's next frame
  EXPECT_FALSE(player->activeSelf());

  // Counted from the press, this is frame 12 + 11 = 23, at 0.383 s: one frame before the figure is
  // due.
  Frames(11);
  EXPECT_FALSE(player->activeSelf());
  Frames(1);  // 0.4 s
  EXPECT_TRUE(player->activeSelf());
  EXPECT_EQ(playerAnimator->playedHistory().back(), (engine::Animator::Played{"PlayerAppear", 0}));
  EXPECT_FALSE(Sound(0).gameObject().activeSelf());
  EXPECT_TRUE(Sound(1).gameObject().activeSelf());
  EXPECT_FALSE(input->activeSelf());  // input waits for the start signal
}

TEST_F(UIStartTest, TheStartSignalGivesGoAndInputOncePerPressOfPlay) {
  Frames(1);
  uiStart->SetIsPlay();  // before any press: only the playing flag
  EXPECT_TRUE(gameManager->isPlay);
  EXPECT_EQ(TimesPlayed(*uiAnimator, "GO", 1), 0);
  EXPECT_EQ(PlaysOf(8), 0);
  EXPECT_FALSE(input->activeSelf());

  uiStart->PlayBT();
  // Lowers the flag the first signal raised, so the check below proves that the second signal
  // raises it again.
  gameManager->isPlay = false;
  uiStart->SetIsPlay();
  EXPECT_TRUE(gameManager->isPlay);
  EXPECT_EQ(TimesPlayed(*uiAnimator, "GO", 1), 1);
  EXPECT_EQ(PlaysOf(8), 1);
  EXPECT_TRUE(input->activeSelf());
  EXPECT_FALSE(uiStart->isGoAnimate);

  input->SetActive(false);  // the figure died
  // With isGoAnimate already false, a repeated signal must neither replay GO nor give input back
  // after a death.
  uiStart->SetIsPlay();
  EXPECT_EQ(TimesPlayed(*uiAnimator, "GO", 1), 1);
  EXPECT_EQ(PlaysOf(8), 1);
  EXPECT_FALSE(input->activeSelf());

  uiStart->PlayBT();  // the next run signals again
  uiStart->SetIsPlay();
  EXPECT_EQ(TimesPlayed(*uiAnimator, "GO", 1), 2);
  EXPECT_TRUE(input->activeSelf());
}

TEST_F(UIStartTest, ASecondPressOfPlayWhileTheTitleLeavesDoesNothing) {
  Frames(1);
  uiStart->PlayBT();
  // Two frames are 0.033 s, so the title is still leaving. The sixty that follow outlast the whole
  // 0.4 s sequence, so a second one would show up in the play counts.
  Frames(2);
  uiStart->PlayBT();
  Frames(60);
  EXPECT_EQ(TimesPlayed(*uiAnimator, "StartGameUI", 2), 1);
  EXPECT_EQ(TimesPlayed(*playerAnimator, "PlayerAppear"), 1);
}

TEST_F(UIStartTest, TitleControlsSetTheVolumeOpenTheLeaderboardAndTheStorePage) {
  Frames(1);
  uiStart->SoundBT(0.0f);
  EXPECT_FLOAT_EQ(scene->audio().masterVolume(), 0.0f);
  uiStart->SoundBT(1.0f);
  EXPECT_FLOAT_EQ(scene->audio().masterVolume(), 1.0f);

  // Before the services are initialised the call must do nothing and log nothing; the log is
  // emptied first so that earlier entries don't count.
  gameServices->initialised = false;
  engine::Log::Clear();
  uiStart->ShowLeaderboard();
  EXPECT_EQ(gameServices->leaderboardShows, 0);
  EXPECT_TRUE(engine::Log::Entries().empty());
  gameServices->initialised = true;
  uiStart->ShowLeaderboard();
  EXPECT_EQ(gameServices->leaderboardShows, 1);

  uiStart->RateGameBT();
  EXPECT_EQ(openedAddress, scene->storePage().url);

  uiStart->InteractableTutorialBT();
  EXPECT_TRUE(tutorialButton->interactable);
}

TEST_F(UIStartTest, TheSoundChoiceIsStoredAndTheNextLaunchStartsWithIt) {
  // Has to be stored before the first frame runs, as the launch takes its volume from it.
  scene->settings().SetInt("SoundVolume", 0);  // the last launch ended muted
  Frames(1);
  EXPECT_FLOAT_EQ(scene->audio().masterVolume(), 0.0f);
  EXPECT_FALSE(soundToggle->isOn());

  soundToggle->Press();
  EXPECT_FLOAT_EQ(scene->audio().masterVolume(), 1.0f);
  // The store keeps whole numbers: 100 for a master volume of 1.0 and 0 for silence.
  EXPECT_EQ(ReopenSettings()->GetInt("SoundVolume"), 100);
  soundToggle->Press();
  EXPECT_EQ(ReopenSettings()->GetInt("SoundVolume"), 0);
}

}  // namespace
