/*
 * Takes the local rewarded-ad service through loading, showing, closing and its outcomes, with
 * game time handed to it in frames of 1/60 s. Listen turns each outcome callback into a string in
 * outcomes, so a test sees both what arrived and how often. An ad has to be loaded before it can
 * be shown, and one load serves one show; LoadNow and Run move it through those states. The last
 * test takes the service from a scene instead and lets the scene's own steps advance it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/LocalRewardedAds.hpp"
#include "engine/services/RewardedAds.hpp"
#include "engine/services/Services.hpp"
#include "engine/services/ServicesTest.hpp"
#include "engine/util/Callback.hpp"

using engine::LocalRewardedAds;
using Mode = engine::LocalRewardedAds::Mode;
using Outcome = engine::LocalRewardedAds::Outcome;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Callbacks added by Listen hold a pointer to this fixture, so the ads given to it must not
// outlive the test. Here they are locals of the test body, which end first.
class LocalRewardedAdsTest : public ServicesTest {
 protected:
  // Records every outcome as "completed local/rewardedVideo" and the like.
  void Listen(engine::RewardedAds& ads) {
    ads.completed.Add(engine::Callback<const std::string&, const std::string&>::Lambda(
        [this](const std::string& network, const std::string& placement) {
          outcomes.push_back("completed " + network + "/" + placement);
        }));
    ads.skipped.Add(engine::Callback<const std::string&, const std::string&>::Lambda(
        [this](const std::string& network, const std::string& placement) {
          outcomes.push_back("skipped " + network + "/" + placement);
        }));
  }
  // Game time in frames of 1/60 s, as the scene would pass it.
  static void Run(LocalRewardedAds& ads, float seconds) {
    // Adding 0.5 before the cast rounds to the nearest whole frame: 4.9 s gives 294 frames even if
    // the float product lands just below that.
    for (int frames = static_cast<int>(seconds * 60.0f + 0.5f); frames > 0; --frames) ads.Advance(1.0f / 60.0f);
  }
  // Runs 0.05 s, three frames, past the load time so that float rounding cannot leave the load a
  // hair short. A failed ASSERT here returns from this helper only; the calling test goes on.
  static void LoadNow(LocalRewardedAds& ads) {
    ads.Load();
    Run(ads, ads.settings().loadSeconds + 0.05f);
    ASSERT_TRUE(ads.IsReady());
  }

  std::vector<std::string> outcomes;
};

TEST_F(LocalRewardedAdsTest, BecomesReadyLoadSecondsOfGameTimeAfterTheLoadStarts) {
  LocalRewardedAds ads({.loadSeconds = 1.0f, .showSeconds = 5.0f});
  EXPECT_FALSE(ads.IsReady());
  ads.Advance(10.0f);
  EXPECT_FALSE(ads.IsReady()) << "nothing loads before it is asked for";

  ads.Load();
  Run(ads, 0.6f);
  ads.Load();  // asking again while loading does not start over
  EXPECT_TRUE(ads.IsLoading());
  Run(ads, 0.3f);
  EXPECT_FALSE(ads.IsReady());
  // The 36 and 18 frames so far make 0.9 s, and these 9 bring it to 1.05 s since the first Load.
  // Counted from the second Load it would be only 0.45 s, so a load that started over would fail
  // the next check.
  Run(ads, 0.15f);
  EXPECT_TRUE(ads.IsReady());
  EXPECT_FALSE(ads.IsLoading());
}

TEST_F(LocalRewardedAdsTest, ShownAdCompletesAtItsEndAndIsThenUsedUp) {
  LocalRewardedAds ads({.loadSeconds = 1.0f, .showSeconds = 5.0f});
  Listen(ads);
  LoadNow(ads);

  ads.Show();
  EXPECT_TRUE(ads.IsShowing());
  EXPECT_FALSE(ads.IsReady());
  EXPECT_FLOAT_EQ(ads.SecondsLeft(), 5.0f);
  EXPECT_TRUE(Said("showing 'rewardedVideo' from 'local'"));
  Run(ads, 4.9f);
  EXPECT_THAT(outcomes, IsEmpty());
  EXPECT_NEAR(ads.SecondsLeft(), 0.1f, 0.01f);

  // Showing takes 300 frames at 5 s. 294 have run, so these 12 cross the end.
  Run(ads, 0.2f);
  EXPECT_THAT(outcomes, ElementsAre("completed local/rewardedVideo"));
  EXPECT_TRUE(Said("completed after 5.00 s"));
  EXPECT_FALSE(ads.IsShowing());
  EXPECT_EQ(ads.SecondsLeft(), 0.0f);

  ads.Show();
  EXPECT_FALSE(ads.IsShowing()) << "the ad was used up";
  Run(ads, 10.0f);
  EXPECT_THAT(outcomes, ElementsAre("completed local/rewardedVideo"));
  LoadNow(ads);
}

TEST_F(LocalRewardedAdsTest, ClosedEarlyIsSkippedOnTheNextAdvanceNeverInsideClose) {
  LocalRewardedAds ads({.loadSeconds = 1.0f, .showSeconds = 5.0f});
  Listen(ads);
  LoadNow(ads);
  ads.Show();
  Run(ads, 2.0f);

  ads.Close();
  EXPECT_FALSE(ads.IsShowing());
  EXPECT_THAT(outcomes, IsEmpty());
  // This second Close comes while the skip is still waiting to be delivered and must not add
  // another one.
  ads.Close();
  ads.Advance(1.0f / 60.0f);
  EXPECT_THAT(outcomes, ElementsAre("skipped local/rewardedVideo"));
  EXPECT_TRUE(Said("skipped after 2.00 s, closed by the player"));

  Run(ads, 10.0f);
  EXPECT_THAT(outcomes, ElementsAre("skipped local/rewardedVideo")) << "a closed ad never completes as well";
  EXPECT_FALSE(ads.IsReady());
}

TEST_F(LocalRewardedAdsTest, ShowWithoutAReadyAdDoesNothing) {
  LocalRewardedAds neverLoaded;
  LocalRewardedAds stillLoading;
  stillLoading.Load();
  stillLoading.Advance(0.5f);
  for (LocalRewardedAds* ads : {&neverLoaded, &stillLoading}) {
    Listen(*ads);
    ads->Show();
    EXPECT_FALSE(ads->IsShowing());
    Run(*ads, 10.0f);
  }
  EXPECT_THAT(outcomes, IsEmpty());
  EXPECT_TRUE(stillLoading.IsReady()) << "a refused show leaves the load going";
}

TEST_F(LocalRewardedAdsTest, ModesForTheRunner) {
  struct Case {
    const char* name;
    Mode mode;
    bool readyAtOnce;
    int framesToOutcome;  // after the show; 0 when none comes
    const char* outcome;
  };
  const Case cases[] = {
      {"never", Mode::NeverReady, false, 0, ""},
      {"ready", Mode::AlwaysComplete, true, 300, "completed local/rewardedVideo"},
      {"skip", Mode::AlwaysSkip, true, 1, "skipped local/rewardedVideo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share the fixture's list, so what the last one recorded has to go first.
    outcomes.clear();
    LocalRewardedAds ads({.loadSeconds = 1.0f, .showSeconds = 5.0f, .mode = c.mode});
    Listen(ads);
    ads.Load();
    EXPECT_EQ(ads.IsReady(), c.readyAtOnce);
    if (!c.readyAtOnce) {
      Run(ads, 100.0f);
      EXPECT_FALSE(ads.IsReady());
      continue;
    }
    ads.Show();
    // Stops one frame short of the outcome: 299 advances for "ready", none at all for "skip". The
    // single advance after the empty check must then deliver it, which pins the outcome to an
    // exact frame.
    for (int frame = 1; frame < c.framesToOutcome; ++frame) ads.Advance(1.0f / 60.0f);
    EXPECT_THAT(outcomes, IsEmpty());
    ads.Advance(1.0f / 60.0f);
    EXPECT_THAT(outcomes, ElementsAre(c.outcome));
  }
}

TEST_F(LocalRewardedAdsTest, ScriptedOutcomesDecideTheNextShowsInOrder) {
  // With a load time of 0 the ad is ready as soon as Load returns; no frame runs between the first
  // Load and the first IsReady check.
  LocalRewardedAds ads({.loadSeconds = 0.0f, .showSeconds = 1.0f});
  Listen(ads);
  ads.ScriptOutcome(Outcome::Skipped);
  ads.ScriptOutcome(Outcome::Completed);
  // The game asks for the next ad as soon as one ends, from inside the outcome callback.
  auto reload = engine::Callback<const std::string&, const std::string&>::Lambda(
      [&](const std::string&, const std::string&) { ads.Load(); });
  ads.completed.Add(reload);
  ads.skipped.Add(reload);

  ads.Load();
  for (int show = 0; show < 3; ++show) {
    // From the second pass on, the ad checked here is the one reload asked for inside the previous
    // outcome, so a Load made from within a callback has to take effect.
    ASSERT_TRUE(ads.IsReady()) << show;
    ads.Show();
    Run(ads, 1.1f);
  }
  // Two outcomes are scripted for three shows. Once the script is used up, the third show
  // completes as an ordinary one does.
  EXPECT_THAT(outcomes, ElementsAre("skipped local/rewardedVideo", "completed local/rewardedVideo",
                                    "completed local/rewardedVideo"));
  EXPECT_TRUE(Said("closed by itself"));
}

TEST_F(LocalRewardedAdsTest, OutcomesArriveDuringTheScenesFrame) {
  auto* ads = dynamic_cast<LocalRewardedAds*>(&scene->services().rewardedAds());
  ASSERT_NE(ads, nullptr) << "the scene's default is the local stand-in";
  std::vector<uint64_t> frames;
  ads->skipped.Add(engine::Callback<const std::string&, const std::string&>::Lambda(
      [&](const std::string&, const std::string&) { frames.push_back(scene->frameCount()); }));
  ads->Load();
  Frames(61);
  ASSERT_TRUE(ads->IsReady());
  ads->Show();
  Frames(10);

  ads->Close();
  EXPECT_THAT(frames, IsEmpty());
  // Worked out before the step, because the callback runs inside that step and must already see
  // the raised frame count.
  const uint64_t next = scene->frameCount() + 1;
  scene->Step(1.0f / 60.0f);
  EXPECT_THAT(frames, ElementsAre(next));
}

}  // namespace
