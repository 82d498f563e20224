#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/log/Log.hpp"
#include "engine/storage/SettingsStore.hpp"
#include "game/ui/ScreenTest.hpp"

namespace {

class AdsManagerTest : public screen_test::ScreenTest {
 protected:
  // The figure has died with the offer on screen and the player takes it.
  void TakeOffer() {
    gameManager->score = 33;
    playerController->isDead = true;
    uiFinish->SecondChange();
    adsManager->ShowReward();
  }
  static int Logged(const char* text) {
    const auto& entries = engine::Log::Entries();
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [&](const auto& e) { return e.text == text; }));
  }
};

TEST_F(AdsManagerTest, AnAdvertisementIsAskedForOnlyWhenNoneIsReady) {
  Frames(1);
  EXPECT_EQ(ads->loads, 1);  // the game's first frame
  ads->ready = true;
  adsManager->LoadRewardAds();
  EXPECT_EQ(ads->loads, 1);
  ads->ready = false;
  adsManager->LoadRewardAds();
  EXPECT_EQ(ads->loads, 2);
}

TEST_F(AdsManagerTest, AWatchedAdvertisementGrantsTheSecondLife) {
  Frames(1);
  ads->ready = true;
  TakeOffer();
  EXPECT_EQ(ads->shows, 1);
  ads->Complete();
  EXPECT_TRUE(threeToOne->activeSelf());  // the countdown of the second life
  EXPECT_EQ(Logged("reward complete"), 1);
  EXPECT_EQ(ads->loads, 1);  // no game over

  uiFinish->StartNewLife();  // the countdown's end
  EXPECT_FALSE(playerController->isDead);
  EXPECT_TRUE(playerController->isSecondChance);
  EXPECT_TRUE(input->activeSelf());
}

TEST_F(AdsManagerTest, ASkippedOrMissingAdvertisementEndsTheRunAtOnce) {
  for (const bool ready : {true, false}) {
    Frames(1);
    ads->ready = ready;
    const int loads = ads->loads;
    TakeOffer();
    EXPECT_EQ(ads->shows, ready ? 1 : 0) << ready;
    if (ready) ads->Skip();                     // without an advertisement nothing would ever be reported
    EXPECT_EQ(ads->loads, loads + 1) << ready;  // the game over asks for the next one
    EXPECT_EQ(ReopenSettings()->GetInt("HighScore"), 33) << ready;
    Frames(1);
    EXPECT_EQ(TimesPlayed(*uiAnimator, "FinishGameUI"), ready ? 1 : 2);
    EXPECT_FALSE(threeToOne->activeSelf());
    EXPECT_EQ(Logged("reward complete"), 0);
    ads->shows = 0;
  }
}

TEST_F(AdsManagerTest, SwitchingTheManagerOffAndOnLeavesEachHandlerOnce) {
  Frames(1);
  adsManager->gameObject().SetActive(false);
  EXPECT_TRUE(ads->completed.Empty());
  EXPECT_TRUE(ads->skipped.Empty());
  adsManager->gameObject().SetActive(true);
  EXPECT_EQ(ads->completed.Size(), 1u);
  EXPECT_EQ(ads->skipped.Size(), 1u);

  const int loads = ads->loads;
  ads->Skip();
  EXPECT_EQ(ads->loads, loads + 1);  // one game over, not two
}

}  // namespace
