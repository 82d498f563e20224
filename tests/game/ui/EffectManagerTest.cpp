/*
 * Sets the score, runs frames and counts how often the level effects, pictures, banner and emojis
 * were started. A level fires when the score reaches scoreLevel, which then moves on by 15, so a
 * test can begin at a later level by writing that field. The banner goes by the stored HighScore
 * instead and comes at one point above it. The last test covers a separate component that sizes an
 * inner shape from an outer one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/SettingsStore.hpp"
#include "game/ui/OutLine2D.hpp"
#include "game/ui/ScreenTest.hpp"

namespace {

class EffectManagerTest : public screen_test::ScreenTest {
 protected:
  // The score is written directly and may jump over levels; the single frame is what lets the
  // effects notice it.
  void ScoreTo(int score) {
    gameManager->score = score;
    Frames(1);
  }
  int ActiveBackgroundEffects() const {
    int active = 0;
    for (const auto& effect : effects->effectBG) active += effect->activeSelf() ? 1 : 0;
    return active;
  }
};

TEST_F(EffectManagerTest, TheGameStartsWithOneBackgroundEffectAndOnePicture) {
  Frames(1);
  EXPECT_EQ(ActiveBackgroundEffects(), 1);
  EXPECT_FALSE(background->sprite.empty());
  // Five pictures exist in all, and the one on show has already been taken out of the pool.
  EXPECT_EQ(effects->bgColorsClone.size(), 4u);
}

TEST_F(EffectManagerTest, ReachingALevelFiresItsEffectOnce) {
  // A best of 100 lies far above the scores used here, so the new best banner stays out of this
  // test.
  scene->settings().SetInt("HighScore", 100);
  Frames(1);
  const std::string firstPicture = background->sprite.name;
  ScoreTo(14);
  EXPECT_EQ(burst->enables, 0);
  // Score 15 meets the first level. EmojiIndex(15) is 0, so emoji 0 comes on and emoji 1 does not,
  // and the next level becomes 15 + 15 = 30.
  ScoreTo(15);
  EXPECT_EQ(burst->enables, 1);
  EXPECT_TRUE(burst->gameObject().activeSelf());
  EXPECT_EQ(levelEmojis[0]->enables, 1);
  EXPECT_EQ(levelEmojis[1]->enables, 0);
  EXPECT_NE(background->sprite.name, firstPicture);
  EXPECT_EQ(effects->scoreLevel, 30);
  EXPECT_EQ(TimesPlayed(*runAnimator, "RankUp", 4), 1);
  EXPECT_EQ(PlaysOf(4), 1);

  Frames(5);  // the score stays at 15
  EXPECT_EQ(burst->enables, 1);
  EXPECT_EQ(TimesPlayed(*runAnimator, "RankUp", 4), 1);
}

TEST_F(EffectManagerTest, ADeadFigureGetsNoLevelUntilItLivesAgain) {
  Frames(1);
  // Moves the next level to 30, so the jump to that score meets exactly one level.
  effects->scoreLevel = 30;
  playerController->isDead = true;
  ScoreTo(30);
  Frames(3);
  EXPECT_EQ(burst->enables, 0);
  // The level is held back and not used up while the figure is dead: scoreLevel stays at 30, which
  // is why it can fire later without a change of score.
  EXPECT_EQ(effects->scoreLevel, 30);
  playerController->isDead = false;  // a second life at the same score
  Frames(1);
  EXPECT_EQ(burst->enables, 1);
  EXPECT_EQ(levelEmojis[1]->enables, 1);
  EXPECT_EQ(effects->scoreLevel, 45);
}

TEST_F(EffectManagerTest, PicturesAreNotRepeatedUntilThePoolIsUsedUp) {
  scene->settings().SetInt("HighScore", 1000);
  Frames(1);
  std::vector<std::string> shown{background->sprite.name};
  // Levels 15, 30, 45 and 60 take the four pictures left in the pool. Together with the first one
  // that makes five different names.
  for (int level = 15; level <= 60; level += 15) {
    ScoreTo(level);
    shown.push_back(background->sprite.name);
  }
  EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), 5u);
  // The pool is empty by now, so the level leaves the last picture in place.
  ScoreTo(75);
  EXPECT_EQ(background->sprite.name, shown.back());
  EXPECT_EQ(effects->scoreLevel, 90);  // the level still counts

  // Refilling also draws a picture for the new run, so four are left and not five.
  effects->ActiveEffectBG();  // the next run refills the pool
  EXPECT_EQ(effects->bgColorsClone.size(), 4u);
  EXPECT_EQ(ActiveBackgroundEffects(), 1);
}

TEST_F(EffectManagerTest, TheBannerPlaysOnceForEachNewBest) {
  Frames(1);  // nothing stored: the best is 0
  EXPECT_FALSE(effects->newHighScore->activeSelf());
  ScoreTo(1);
  EXPECT_TRUE(effects->newHighScore->activeSelf());
  EXPECT_TRUE(Sound(6).gameObject().activeSelf());
  EXPECT_EQ(TimesPlayed(*runAnimator, "HighScore", 5), 1);
  // The score still equals best + 1 in each of these frames. The banner must not start again while
  // it is already showing.
  Frames(88);  // the score sits at one above the best
  EXPECT_EQ(TimesPlayed(*runAnimator, "HighScore", 5), 1);
  // Two points above the best of 0 is past the banner's score, so nothing new plays.
  ScoreTo(2);
  EXPECT_EQ(TimesPlayed(*runAnimator, "HighScore", 5), 1);

  effects->newHighScore->SetActive(false);  // the next run starts
  playerController->isDead = true;          // the banner does not ask whether the figure lives
  // The best is now 4, so 5 is one above it and the banner plays a second time.
  scene->settings().SetInt("HighScore", 4);
  ScoreTo(5);
  EXPECT_TRUE(effects->newHighScore->activeSelf());
  Frames(3);
  EXPECT_EQ(TimesPlayed(*runAnimator, "HighScore", 5), 2);

  // No score is one above a best at the largest number.
  effects->newHighScore->SetActive(false);
  // Adding one to this best does not fit in 32 bits. A wrapped sum would be the smallest number,
  // so that score is tried as well as the largest, and neither may start the banner.
  scene->settings().SetInt("HighScore", std::numeric_limits<int32_t>::max());
  ScoreTo(std::numeric_limits<int32_t>::max());
  ScoreTo(std::numeric_limits<int32_t>::min());
  EXPECT_EQ(TimesPlayed(*runAnimator, "HighScore", 5), 2);
}

TEST_F(EffectManagerTest, TheLevelEffectAtTheLastLevelBelowTheLargestNumberFiresOnce) {
  Frames(1);
  // The next level would be 2147483655, which is above the largest 32-bit number, 2147483647. It
  // is held at that largest number instead of wrapping to a negative level that any score would
  // pass.
  effects->scoreLevel = 2147483640;  // the largest multiple of 15
  ScoreTo(2147483640);
  EXPECT_EQ(effects->scoreLevel, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(TimesPlayed(*runAnimator, "RankUp", 4), 1);
}

TEST_F(EffectManagerTest, EmojisFollowScoreBandsAndRestartTheirEntryOnly) {
  // The upper edge belongs to the lower band: 15 gives 0 and 16 gives 1. Scores below zero stay in
  // the first band, and everything from 91 on stays in the last.
  const std::vector<std::pair<int, int>> bands{{-4, 0}, {0, 0},  {15, 0}, {16, 1}, {30, 1}, {31, 2}, {45, 2},  {46, 3},
                                               {60, 3}, {61, 4}, {75, 4}, {76, 5}, {90, 5}, {91, 6}, {1000, 6}};
  for (const auto& [score, index] : bands) EXPECT_EQ(game::EffectManager::EmojiIndex(score), index) << score;

  Frames(1);
  levelEmojis[6]->gameObject().SetActive(true);  // already showing
  const int before = levelEmojis[6]->enables;
  // No frame is run after this, so the count below can change only through the direct call. An
  // emoji that is already on must go off and on again for its counter to rise.
  gameManager->score = 91;
  effects->ActiveEmoji(effects->emojiCool);
  EXPECT_EQ(levelEmojis[6]->enables, before + 1);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(levelEmojis[static_cast<size_t>(i)]->enables, 0) << i;
}

using OutLine2DTest = testing_support::SceneTest;

// Once the outer scale differs from that of the first frame, the inner scale becomes the outer one
// less 0.1 on each axis: 2.0 gives 1.9 and 1.0 gives 0.9. Until then the inner shape keeps the
// scale set in the scene.
TEST_F(OutLine2DTest, TheInnerShapeFollowsTheOuterOneOnceItHasChanged) {
  auto& shape = scene->CreateObject("shape");
  shape.AddComponent<game::OutLine2D>();
  auto& outer = scene->CreateObject("outer", &shape.transform()).transform();
  auto& inner = scene->CreateObject("inner", &shape.transform()).transform();
  inner.SetLocalScale({0.5f, 0.5f, 0.5f});  // the scene's own value
  Frames(2);
  EXPECT_EQ(inner.localScale, (engine::Vector3{0.5f, 0.5f, 0.5f}));

  outer.SetLocalScale({2.0f, 2.0f, 1.0f});
  Frames(1);
  EXPECT_FLOAT_EQ(inner.localScale.x, 1.9f);
  EXPECT_FLOAT_EQ(inner.localScale.y, 1.9f);
  EXPECT_FLOAT_EQ(inner.localScale.z, 0.9f);

  outer.SetLocalScale({3.0f, 3.0f, 3.0f});
  Frames(1);
  EXPECT_FLOAT_EQ(inner.localScale.x, 2.9f);

  outer.SetLocalScale(engine::Vector3::One());  // back at the first frame's scale: the inner one stays
  Frames(1);
  EXPECT_FLOAT_EQ(inner.localScale.x, 2.9f);
}

}  // namespace
